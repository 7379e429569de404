/*
 * Registers the "已绑定手机" row, whose grey value sits 8 points after the title. The value is the
 * current member's phone masked by TNPhoneMask; with no current member it stays empty.
 */
#include "member/TNSecurityPhoneCell.h"

#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNPhoneMask.h"

TK_REGISTER_CLASS(TNSecurityPhoneCell)

TNSecurityPhoneCell::TNSecurityPhoneCell(QWidget *parent)
    : TNSecurityBaseCell(QStringLiteral("已绑定手机"), QStringLiteral("phoneLabel"), TNUIColors::textGrey(),
                         ValuePlace::AfterTitle, parent)
{
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        valueLabel()->setText(TNPhoneMask::masked(member->phone()));
}

#include "moc_TNSecurityPhoneCell.cpp"
