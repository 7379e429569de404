/*
 * Registers the phone-number row by class name and gives the base input row its phone icon and the
 * "手机号码" placeholder.
 */
#include "app/account/TNLoginAccountCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNLoginAccountCell)

TNLoginAccountCell::TNLoginAccountCell(QWidget *parent)
    : TNLoginBaseCell(parent)
{
    valueTextField()->setLeftImg(tk::Image::named(QStringLiteral("icon_input_phone.png")));
    setPlaceHolder(QStringLiteral("手机号码"));

}

#include "moc_TNLoginAccountCell.cpp"
