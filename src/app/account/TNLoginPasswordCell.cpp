/*
 * Registers the password row by class name. On top of the base input row it sets the password
 * icon, the "密码" placeholder and secure entry, which hides the typed characters.
 */
#include "app/account/TNLoginPasswordCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNLoginPasswordCell)

TNLoginPasswordCell::TNLoginPasswordCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNLoginBaseCell(style, reuseIdentifier, parent)
{
    valueTextField()->setLeftImg(tk::Image::named(QStringLiteral("icon_input_password.png")));
    setPlaceHolder(QStringLiteral("密码"));
    valueTextField()->setSecureTextEntry(true);
}

#include "moc_TNLoginPasswordCell.cpp"
