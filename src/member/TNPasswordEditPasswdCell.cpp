#include "member/TNPasswordEditPasswdCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNPasswordEditPasswdCell)

TNPasswordEditPasswdCell::TNPasswordEditPasswdCell(QWidget *parent)
    : TNPasswordEditBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("新密码"));
    setPlaceHolder(QStringLiteral("请输入新密码"));
    valueTextField()->setObjectName(QStringLiteral("TNPasswordEditPasswdCellField"));
    valueTextField()->setSecureTextEntry(true);
}

#include "moc_TNPasswordEditPasswdCell.cpp"
