/*
 * The contact editor's company telephone row: a text field cell captioned "公司电话" with an input
 * prompt, registered with the platform's class registry like the editor's other rows.
 */
#include "ordering/TNContactTelCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNContactTelCell)

TNContactTelCell::TNContactTelCell(QWidget *parent)
    : TNTextFieldCell(parent)
{
    // A finger-high row, as the phone lays form rows out.
    contentView()->setMinimumHeight(44);
    titleLabel()->setText(QStringLiteral("公司电话"));
    valueTextField()->setObjectName(QStringLiteral("TNContactTelCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入公司电话"));
    // The same phone pad as the mobile number row, since both take digits.
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
}

#include "moc_TNContactTelCell.cpp"
