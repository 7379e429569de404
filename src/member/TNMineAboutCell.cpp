/*
 * Registers the member-menu row "关于" by name, with its icon and title.
 */
#include "member/TNMineAboutCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineAboutCell)

TNMineAboutCell::TNMineAboutCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_about_icon.png"), QStringLiteral("关于"), true, parent) {}

#include "moc_TNMineAboutCell.cpp"
