#include "member/TNPasswordEditVerifyCodeCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNPasswordEditVerifyCodeCell)

TNPasswordEditVerifyCodeCell::TNPasswordEditVerifyCodeCell(QWidget *parent)
    : TNPasswordEditBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("验证码"));
    setPlaceHolder(QStringLiteral("请输入手机验证码"));
    valueTextField()->setObjectName(QStringLiteral("TNPasswordEditVerifyCodeCellField"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
}

#include "moc_TNPasswordEditVerifyCodeCell.cpp"
