/*
 * A TNLoginBaseCell input row given the name placeholder and a user icon left of its field.
 */
#include "app/account/TNRegisterNameCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNRegisterNameCell)

TNRegisterNameCell::TNRegisterNameCell(QWidget *parent)
    : TNLoginBaseCell(parent)
{
    setPlaceHolder(QStringLiteral("姓名"));
    valueTextField()->setLeftImg(tk::Image::named(QStringLiteral("icon_input_user.png")));
}

#include "moc_TNRegisterNameCell.cpp"
