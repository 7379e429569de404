/*
 * A TNLoginPasswordCell that only swaps in the confirmation placeholder; everything else is
 * inherited.
 */
#include "app/account/TNRegisterPasswordConfirmCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterPasswordConfirmCell)

TNRegisterPasswordConfirmCell::TNRegisterPasswordConfirmCell(QWidget *parent)
    : TNLoginPasswordCell(parent)
{
    setPlaceHolder(QStringLiteral("确认密码"));
}

#include "moc_TNRegisterPasswordConfirmCell.cpp"
