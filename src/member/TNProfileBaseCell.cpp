/*
 * Builds the shared profile row: hands TNTitleLabelCell the value label's name "valueLabel", its
 * grey colour and the 80-point offset, then sets the title and adds the bottom line.
 */
#include "member/TNProfileBaseCell.h"

#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TNProfileBaseCell::TNProfileBaseCell(const QString &title, QWidget *parent)
    : TNTitleLabelCell(QStringLiteral("valueLabel"), TNUIColors::textGrey(), 80, parent)
{
    titleLabel()->setText(title);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNProfileBaseCell.cpp"
