#include "member/TNAdviseEditPhoneCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAdviseEditPhoneCell)

TNAdviseEditPhoneCell::TNAdviseEditPhoneCell(QWidget *parent)
    : TNAdviseEditBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("联系电话"));
    descLabel()->setText(QStringLiteral("(选填)"));
    textField()->setPlaceholder(QStringLiteral("请填写电话"));
    textField()->setObjectName(QStringLiteral("TNAdviseEditPhoneCellField"));
    textField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNAdviseEditPhoneCell.cpp"
