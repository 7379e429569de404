#include "member/TNAdviseEditEmailCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAdviseEditEmailCell)

TNAdviseEditEmailCell::TNAdviseEditEmailCell(QWidget *parent)
    : TNAdviseEditBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("邮箱"));
    descLabel()->setText(QStringLiteral("(选填)"));
    textField()->setPlaceholder(QStringLiteral("请填写邮箱"));
    textField()->setObjectName(QStringLiteral("TNAdviseEditEmailCellField"));
    textField()->setKeyboardType(tk::TextField::KeyboardType::EmailAddress);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNAdviseEditEmailCell.cpp"
