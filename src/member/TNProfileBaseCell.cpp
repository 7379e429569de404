#include "member/TNProfileBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNProfileBaseCell)

TNProfileBaseCell::TNProfileBaseCell(QWidget *parent)
    : TNTitleLabelCell(QStringLiteral("valueLabel"), TNUIColors::textGrey(), 80, parent)
{
}

TNProfileBaseCell::TNProfileBaseCell(const QString &title, QWidget *parent) : TNProfileBaseCell(parent)
{
    titleLabel()->setText(title);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNProfileBaseCell.cpp"
