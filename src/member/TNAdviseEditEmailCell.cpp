/*
 * The email row: the base's optional-row constructor with the email keyboard and its own field
 * name, registered under its class name for the table.
 */
#include "member/TNAdviseEditEmailCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNAdviseEditEmailCell)

TNAdviseEditEmailCell::TNAdviseEditEmailCell(QWidget *parent)
    : TNAdviseEditBaseCell(QStringLiteral("邮箱"), QStringLiteral("请填写邮箱"), QStringLiteral("TNAdviseEditEmailCellField"),
                           tk::TextField::KeyboardType::EmailAddress, parent)
{
}

#include "moc_TNAdviseEditEmailCell.cpp"
