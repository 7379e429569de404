/*
 * Registers the member-menu row "个人资料" by name, with its icon and title.
 */
#include "member/TNMineProfileCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineProfileCell)

TNMineProfileCell::TNMineProfileCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_profile_icon.png"), QStringLiteral("个人资料"), true, parent) {}

#include "moc_TNMineProfileCell.cpp"
