/*
 * Lays out the about screen as a fixed list of cell ids and reacts to a tap by the class of the
 * tapped cell. Each id is a class name that its cell file registers, so the table builds the rows
 * from these strings. A tap first goes to the member-page base, then pushes the share screen,
 * offers to dial the hotline or opens the web address. The version, WeChat and separator rows have
 * no tap action.
 */
#include "member/TNAboutViewController.h"

#include "app/TNAPIConfigGetManager.h"
#include "member/TNAboutShareCell.h"
#include "member/TNAboutTelCell.h"
#include "member/TNAboutWebSiteCell.h"
#include "member/TNShareAppViewController.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "util/TNViewController.h"

TK_REGISTER_CLASS(TNAboutViewController)

TNAboutViewController::TNAboutViewController(QObject *parent) : TNMemberPageViewController(parent)
{
    setTitle(QStringLiteral("关于"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true});
}

QStringList TNAboutViewController::makeCellIdArray() const
{
    // The separator comes right after the WeChat row, which draws no bottom line of its own, and
    // before the share row.
    return {QStringLiteral("TNAboutVersionCell"), QStringLiteral("TNAboutTelCell"),
            QStringLiteral("TNAboutWebSiteCell"), QStringLiteral("TNAboutWeixinCell"),
            QStringLiteral("TNHomeSeparatorCell"), QStringLiteral("TNAboutShareCell")};
}

void TNAboutViewController::didSelectRowAtIndexPath(tk::TableView *table, const tk::IndexPath &indexPath)
{
    TNMemberPageViewController::didSelectRowAtIndexPath(table, indexPath);
    // Dispatch goes by the cell's class, not by the row number, so reordering the id list keeps
    // each tap action with its row.
    tk::TableViewCell *cell = table->cellForRowAtIndexPath(indexPath);
    if (qobject_cast<TNAboutShareCell *>(cell)) {
        push(new TNShareAppViewController);
    } else if (qobject_cast<TNAboutTelCell *>(cell)) {
        // The hotline of now: the remote configuration may have changed it since the row was made.
        TNViewController::callPhone(this, TNAPIConfigGetManager::instance()->configForHotLine(), QStringLiteral("客服"));
    } else if (qobject_cast<TNAboutWebSiteCell *>(cell)) {
        fd::UrlOpener::instance().open(TNAboutWebSiteCell::webSiteAddress());
    }
}

#include "moc_TNAboutViewController.cpp"
