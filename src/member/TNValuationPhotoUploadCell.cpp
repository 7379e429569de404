/*
 * Registers the valuation form's photo row with the class registry and sets its title label text.
 */
#include "member/TNValuationPhotoUploadCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNValuationPhotoUploadCell)

TNValuationPhotoUploadCell::TNValuationPhotoUploadCell(QWidget *parent) : TNCargoPhotoUploadCell(parent)
{
    // The base row's title label is replaced here; the rest of the photo strip comes from
    // TNCargoPhotoUploadCell.
    titleLabel()->setText(QStringLiteral("发表图片"));
}

#include "moc_TNValuationPhotoUploadCell.cpp"
