/*
 * Sets up the count row on the shared base row: its title, the field's object name and
 * placeholder, the number pad, and a "件" unit label that stays visible at the field's right.
 */
#include "ordering/TNCargoEditCountCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoEditCountCell)

TNCargoEditCountCell::TNCargoEditCountCell(QWidget *parent)
    : TNCargoEditBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("货物数量"));
    valueTextField()->setObjectName(QStringLiteral("TNCargoEditCountCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入货物数量"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::NumberPad);
    valueTextField()->setRightView(makeUnitLabel(QStringLiteral("件")));
    valueTextField()->setRightViewMode(tk::TextField::ViewMode::Always);
}

#include "moc_TNCargoEditCountCell.cpp"
