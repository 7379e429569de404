/*
 * Registers the member-menu row "设置" by name, with its icon and title.
 */
#include "member/TNMineSettingCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineSettingCell)

TNMineSettingCell::TNMineSettingCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_setting_icon.png"), QStringLiteral("设置"), true, parent) {}

#include "moc_TNMineSettingCell.cpp"
