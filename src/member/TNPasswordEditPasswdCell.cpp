#include "member/TNPasswordEditPasswdCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNPasswordEditPasswdCell)

TNPasswordEditPasswdCell::TNPasswordEditPasswdCell(QWidget *parent)
    : TNPasswordEditBaseCell(QStringLiteral("新密码"), QStringLiteral("请输入新密码"), QStringLiteral("TNPasswordEditPasswdCellField"), parent)
{
    valueTextField()->setSecureTextEntry(true);
}

#include "moc_TNPasswordEditPasswdCell.cpp"
