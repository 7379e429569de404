#include "member/TNValuationSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNValuationSubmitCell)

TNValuationSubmitCell::TNValuationSubmitCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSubmitButtonCell(style, reuseIdentifier, parent)
{
    setSubmitTitle(QStringLiteral("发表评价"));
}

#include "moc_TNValuationSubmitCell.cpp"
