#include "member/TNMineHelpCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNMineHelpCell)

TNMineHelpCell::TNMineHelpCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNMineBaseCell(style, reuseIdentifier, parent)
{
    iconImageView()->setImageNamed(QStringLiteral("my_help_icon.png"));
    titleLabel()->setText(QStringLiteral("意见反馈"));
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNMineHelpCell.cpp"
