#include "app/account/TNRegisterPasswordConfirmCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterPasswordConfirmCell)

TNRegisterPasswordConfirmCell::TNRegisterPasswordConfirmCell(Style style, const QString &reuseIdentifier,
                                                             QWidget *parent)
    : TNLoginPasswordCell(style, reuseIdentifier, parent)
{
    setPlaceHolder(QStringLiteral("确认密码"));
}

#include "moc_TNRegisterPasswordConfirmCell.cpp"
