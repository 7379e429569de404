#include "ordering/TNContactAddressCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNContactAddressCell)

TNContactAddressCell::TNContactAddressCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNTextFieldCell(style, reuseIdentifier, parent)
{
    valueTextField()->setObjectName(QStringLiteral("TNContactAddressCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入详细地址"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::Default);
}
