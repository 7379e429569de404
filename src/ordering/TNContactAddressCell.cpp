/*
 * Sets up the detail address row: a content view at least 44 high and a field with its own object
 * name, an address placeholder and the default keyboard, with no title text set.
 */
#include "ordering/TNContactAddressCell.h"

#include "platform/ui/ClassRegistry.h"

// Registered under its class name, the same string the editor lists as this row's id.
TK_REGISTER_CLASS(TNContactAddressCell)

TNContactAddressCell::TNContactAddressCell(QWidget *parent)
    : TNTextFieldCell(parent)
{
    // A finger-high row, as the phone lays form rows out.
    contentView()->setMinimumHeight(44);
    valueTextField()->setObjectName(QStringLiteral("TNContactAddressCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入详细地址"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::Default);
}

#include "moc_TNContactAddressCell.cpp"
