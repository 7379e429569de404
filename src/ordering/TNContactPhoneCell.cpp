/*
 * The contact editor's mobile number row: a text field cell captioned "手机号码" with an input prompt,
 * registered with the platform's class registry like the editor's other rows.
 */
#include "ordering/TNContactPhoneCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNContactPhoneCell)

TNContactPhoneCell::TNContactPhoneCell(QWidget *parent)
    : TNTextFieldCell(parent)
{
    // A finger-high row, as the phone lays form rows out.
    contentView()->setMinimumHeight(44);
    titleLabel()->setText(QStringLiteral("手机号码"));
    valueTextField()->setObjectName(QStringLiteral("TNContactPhoneCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入手机号码"));
    // The phone pad gives digit keys for the number, as on the company telephone row.
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
}

#include "moc_TNContactPhoneCell.cpp"
