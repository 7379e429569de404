/*
 * Registers the valuation form's submit row with the class registry and sets its button title.
 */
#include "member/TNValuationSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNValuationSubmitCell)

TNValuationSubmitCell::TNValuationSubmitCell(QWidget *parent)
    : TNSubmitButtonCell(parent)
{
    setSubmitTitle(QStringLiteral("发表评价"));
}

#include "moc_TNValuationSubmitCell.cpp"
