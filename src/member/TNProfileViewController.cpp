#include "member/TNProfileViewController.h"

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNProfileViewController)

TNProfileViewController::TNProfileViewController(QObject *parent) : TNTableViewController(parent)
{
    setTitle(QStringLiteral("个人资料"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

QStringList TNProfileViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNProfileAvatarCell"), QStringLiteral("TNHomeSeparatorCell"),
            QStringLiteral("TNProfileNameCell"), QStringLiteral("TNProfilePhoneCell")};
}

void TNProfileViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

void TNProfileViewController::didSelectRowAtIndexPath(tk::TableView *table, const tk::IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
}

#include "moc_TNProfileViewController.cpp"
