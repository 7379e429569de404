#include "member/TNMineSettingCell.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNMineSettingCell)

TNMineSettingCell::TNMineSettingCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNMineBaseCell(style, reuseIdentifier, parent)
{
    iconImageView()->setImageNamed(QStringLiteral("my_setting_icon.png"));
    titleLabel()->setText(QStringLiteral("设置"));
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNMineSettingCell.cpp"
