/*
 * Sets up the name row on the shared base row: title "货物名称", the field's object name and
 * placeholder, and the default keyboard, with no unit view.
 */
#include "ordering/TNCargoEditNameCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoEditNameCell)

TNCargoEditNameCell::TNCargoEditNameCell(QWidget *parent)
    : TNCargoEditBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("货物名称"));
    valueTextField()->setObjectName(QStringLiteral("TNCargoEditNameCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入货物名称"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::Default);
}

#include "moc_TNCargoEditNameCell.cpp"
