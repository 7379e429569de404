/*
 * Registers the "手机号码" row and fills its value with the current member's phone through
 * TNPhoneMask; with no current member the value label stays empty.
 */
#include "member/TNProfilePhoneCell.h"

#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/ClassRegistry.h"
#include "util/TNPhoneMask.h"

TK_REGISTER_CLASS(TNProfilePhoneCell)

TNProfilePhoneCell::TNProfilePhoneCell(QWidget *parent)
    : TNProfileBaseCell(QStringLiteral("手机号码"), parent)
{
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        valueLabel()->setText(TNPhoneMask::masked(member->phone()));
}

#include "moc_TNProfilePhoneCell.cpp"
