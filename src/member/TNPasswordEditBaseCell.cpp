#include "member/TNPasswordEditBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNPasswordEditBaseCell)

TNPasswordEditBaseCell::TNPasswordEditBaseCell(QWidget *parent)
    : TNTextFieldCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setMinimumHeight(44);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

TNPasswordEditBaseCell::TNPasswordEditBaseCell(const QString &title, const QString &placeHolder,
                                               const QString &fieldName, QWidget *parent)
    : TNPasswordEditBaseCell(parent)
{
    titleLabel()->setText(title);
    setPlaceHolder(placeHolder);
    valueTextField()->setObjectName(fieldName);
}

void TNPasswordEditBaseCell::setPlaceHolder(const QString &placeHolder) { valueTextField()->setPlaceholder(placeHolder); }

#include "moc_TNPasswordEditBaseCell.cpp"
