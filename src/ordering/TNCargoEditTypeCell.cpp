/*
 * Sets up the type row on the shared base row with a disclosure indicator. It keeps a picked cargo
 * type and answers the id and name from it, falling back to the field's trimmed text when nothing
 * was picked.
 */
#include "ordering/TNCargoEditTypeCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoEditTypeCell)

TNCargoEditTypeCell::TNCargoEditTypeCell(QWidget *parent)
    : TNCargoEditBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("货物类型"));
    valueTextField()->setObjectName(QStringLiteral("TNCargoEditTypeCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请选择货物类型"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::Default);
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

void TNCargoEditTypeCell::setCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    m_cargoType = cargoType;
    // setText() reaches the bound form entry too, so the entry and the field agree.
    valueTextField()->setText(cargoType ? cargoType->name() : QString());
}

QString TNCargoEditTypeCell::typeNo() const { return m_cargoType ? m_cargoType->id() : QString(); }

QString TNCargoEditTypeCell::typeName()
{
    if (m_cargoType)
        return m_cargoType->name();
    // With no picked type the text is trimmed: "  钢材 " gives "钢材", and whitespace alone gives an
    // empty string.
    return valueTextField()->text().trimmed();
}

#include "moc_TNCargoEditTypeCell.cpp"
