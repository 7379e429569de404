#include "member/TNPasswordEditSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNPasswordEditSubmitCell)

TNPasswordEditSubmitCell::TNPasswordEditSubmitCell(QWidget *parent)
    : TNSubmitButtonCell(parent)
{
    setSubmitTitle(QStringLiteral("保存"));
}

#include "moc_TNPasswordEditSubmitCell.cpp"
