/*
 * Registers the "姓名" row and fills its value with the current member's name; with no current
 * member the value label stays empty.
 */
#include "member/TNProfileNameCell.h"

#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNProfileNameCell)

TNProfileNameCell::TNProfileNameCell(QWidget *parent)
    : TNProfileBaseCell(QStringLiteral("姓名"), parent)
{
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        valueLabel()->setText(member->name());
}

#include "moc_TNProfileNameCell.cpp"
