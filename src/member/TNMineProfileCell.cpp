#include "member/TNMineProfileCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNMineProfileCell)

TNMineProfileCell::TNMineProfileCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNMineBaseCell(style, reuseIdentifier, parent)
{
    iconImageView()->setImageNamed(QStringLiteral("my_profile_icon.png"));
    titleLabel()->setText(QStringLiteral("个人资料"));
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNMineProfileCell.cpp"
