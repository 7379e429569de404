#include "ordering/TNContactCityCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNContactCityCell)

TNContactCityCell::TNContactCityCell(QWidget *parent)
    : TNTextFieldCell(parent)
{
    // A finger-high row, as the phone lays form rows out.
    contentView()->setMinimumHeight(44);
    titleLabel()->setText(QStringLiteral("详细地址"));
    valueTextField()->setObjectName(QStringLiteral("TNContactCityCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请选择省市"));
    // The province and city field takes no keyboard; the disclosure arrow says the row opens a picker.
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

#include "moc_TNContactCityCell.cpp"
