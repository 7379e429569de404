#include "member/TNValuationPhotoUploadCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNValuationPhotoUploadCell)

TNValuationPhotoUploadCell::TNValuationPhotoUploadCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNCargoPhotoUploadCell(style, reuseIdentifier, parent)
{
    titleLabel()->setText(QStringLiteral("发表图片"));
}

#include "moc_TNValuationPhotoUploadCell.cpp"
