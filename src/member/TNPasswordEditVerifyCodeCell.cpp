#include "member/TNPasswordEditVerifyCodeCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNPasswordEditVerifyCodeCell)

TNPasswordEditVerifyCodeCell::TNPasswordEditVerifyCodeCell(QWidget *parent)
    : TNPasswordEditBaseCell(QStringLiteral("验证码"), QStringLiteral("请输入手机验证码"), QStringLiteral("TNPasswordEditVerifyCodeCellField"), parent)
{
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
}

#include "moc_TNPasswordEditVerifyCodeCell.cpp"
