/*
 * Registers the member-menu row "帐号安全" by name, with its icon and title.
 */
#include "member/TNMineSecurityCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineSecurityCell)

TNMineSecurityCell::TNMineSecurityCell(QWidget *parent)
    : TNMineBaseCell(QStringLiteral("my_security_icon.png"), QStringLiteral("帐号安全"), true, parent) {}

#include "moc_TNMineSecurityCell.cpp"
