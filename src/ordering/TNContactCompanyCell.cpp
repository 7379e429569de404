/*
 * Sets up the company name row: a content view at least 44 high, the "公司名称" title, and a field
 * with its own object name, a company placeholder and the default keyboard.
 */
#include "ordering/TNContactCompanyCell.h"

#include "platform/ui/ClassRegistry.h"

// Registered under its class name, the same string the editor lists as this row's id.
TK_REGISTER_CLASS(TNContactCompanyCell)

TNContactCompanyCell::TNContactCompanyCell(QWidget *parent)
    : TNTextFieldCell(parent)
{
    // A finger-high row, as the phone lays form rows out.
    contentView()->setMinimumHeight(44);
    titleLabel()->setText(QStringLiteral("公司名称"));
    valueTextField()->setObjectName(QStringLiteral("TNContactCompanyCellField"));
    valueTextField()->setPlaceholder(QStringLiteral("请输入公司名称"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::Default);
}

#include "moc_TNContactCompanyCell.cpp"
