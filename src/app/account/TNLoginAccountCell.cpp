#include "app/account/TNLoginAccountCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNLoginAccountCell)

TNLoginAccountCell::TNLoginAccountCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNLoginBaseCell(style, reuseIdentifier, parent)
{
    valueTextField()->setLeftImg(tk::Image::named(QStringLiteral("icon_input_phone.png")));
    setPlaceHolder(QStringLiteral("手机号码"));

}

#include "moc_TNLoginAccountCell.cpp"
