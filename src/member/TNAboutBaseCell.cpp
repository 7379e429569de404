/*
 * Passes the value label's name, its colour and the 100-point value offset to the title-and-value
 * base, then colours and fills the title.
 */
#include "member/TNAboutBaseCell.h"

#include "ui/TNUIColors.h"

TNAboutBaseCell::TNAboutBaseCell(const QString &title, QWidget *parent)
    : TNTitleLabelCell(QStringLiteral("descLabel"), TNUIColors::titleGrey(), 100, parent)
{
    titleLabel()->setTextColor(TNUIColors::textGrey());
    titleLabel()->setText(title);
}

#include "moc_TNAboutBaseCell.cpp"
