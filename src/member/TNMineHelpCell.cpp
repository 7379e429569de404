/*
 * Registers the member-menu row "意见反馈" by name, with its icon and title.
 */
#include "member/TNMineHelpCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineHelpCell)

TNMineHelpCell::TNMineHelpCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_help_icon.png"), QStringLiteral("意见反馈"), true, parent) {}

#include "moc_TNMineHelpCell.cpp"
