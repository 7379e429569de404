/*
 * Runs the account-security screen: three registered rows, selection handling that opens the
 * password change, and the logout on the submit button.
 */
#include "member/TNSecurityViewController.h"

#include "app/TNAPICurrentUserManager.h"
#include "app/TNLoginInfoPersist.h"
#include "member/TNPasswordEditViewController.h"
#include "member/TNSecurityPasswordCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "util/TNCookie.h"

TK_REGISTER_CLASS(TNSecurityViewController)

TNSecurityViewController::TNSecurityViewController(QObject *parent) : TNMemberFormViewController(parent)
{
    setTitle(QStringLiteral("帐户安全"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true});
}

QStringList TNSecurityViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNSecurityPasswordCell"), QStringLiteral("TNSecurityPhoneCell"),
            QStringLiteral("TNSecurityLogoutCell")};
}

void TNSecurityViewController::didSelectRowAtIndexPath(tk::TableView *table, const tk::IndexPath &indexPath)
{
    TNMemberFormViewController::didSelectRowAtIndexPath(table, indexPath);
    // The cell at the tapped path is checked by type, not by row number, so only the password row
    // goes on to the push and reordering the ids keeps this working.
    if (!qobject_cast<TNSecurityPasswordCell *>(table->cellForRowAtIndexPath(indexPath)))
        return;
    auto *password = new TNPasswordEditViewController;
    password->setTitle(QStringLiteral("修改密码"));
    push(password);
}

void TNSecurityViewController::didTouchUpSubmitButton(tk::Button *)
{
    // Local state is cleared first, so that when endSession(true) raises the login screen no
    // stored password or cookie remains; the pop after it is not animated.
    TNLoginInfoPersist::clearPassword();
    TNCookie::clearCookies();
    TNAPICurrentUserManager::instance()->endSession(true);
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(false);
}

#include "moc_TNSecurityViewController.cpp"
