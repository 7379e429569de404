#include "member/TNMineContactCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNMineContactCell)

TNMineContactCell::TNMineContactCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNMineBaseCell(style, reuseIdentifier, parent)
{
    iconImageView()->setImageNamed(QStringLiteral("my_contact_icon.png"));
    titleLabel()->setText(QStringLiteral("联系地址"));
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNMineContactCell.cpp"
