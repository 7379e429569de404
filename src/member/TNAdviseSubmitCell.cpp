/*
 * Registers the feedback screen's submit row by name and titles its button "提交".
 */
#include "member/TNAdviseSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNAdviseSubmitCell)

TNAdviseSubmitCell::TNAdviseSubmitCell(QWidget *parent)
    : TNSubmitButtonCell(parent)
{
    setSubmitTitle(QStringLiteral("提交"));
}

#include "moc_TNAdviseSubmitCell.cpp"
