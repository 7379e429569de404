/*
 * The contact editor's name row: a text field cell captioned "姓名" with an input prompt and the
 * default keyboard, registered with the platform's class registry like the editor's other rows.
 */
#include "ordering/TNContactNameCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNContactNameCell)

TNContactNameCell::TNContactNameCell(QWidget *parent)
    : TNTextFieldCell(parent)
{
    // A finger-high row, as the phone lays form rows out.
    contentView()->setMinimumHeight(44);
    titleLabel()->setText(QStringLiteral("姓名"));
    // The object name sets this field apart from the phone and telephone rows' fields, which are
    // built the same way.
    valueTextField()->setObjectName(QStringLiteral("TNContactNameCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入姓名"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::Default);
}

#include "moc_TNContactNameCell.cpp"
