/*
 * Registers the member-menu row "联系地址" by name, with its icon and title.
 */
#include "member/TNMineContactCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineContactCell)

TNMineContactCell::TNMineContactCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_contact_icon.png"), QStringLiteral("联系地址"), true, parent) {}

#include "moc_TNMineContactCell.cpp"
