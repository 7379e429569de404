/*
 * Registers the profile screen, which shows the navigation bar, hides the toolbar and lists its
 * rows by cell id.
 */
#include "member/TNProfileViewController.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNProfileViewController)

TNProfileViewController::TNProfileViewController(QObject *parent) : TNMemberPageViewController(parent)
{
    setTitle(QStringLiteral("个人资料"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

QStringList TNProfileViewController::makeCellIdArray() const
{
    // Rows in table order: avatar, a separator, name, phone; each id is a name that the cell files
    // register with TK_REGISTER_CLASS.
    return {QStringLiteral("TNProfileAvatarCell"), QStringLiteral("TNHomeSeparatorCell"),
            QStringLiteral("TNProfileNameCell"), QStringLiteral("TNProfilePhoneCell")};
}

#include "moc_TNProfileViewController.cpp"
