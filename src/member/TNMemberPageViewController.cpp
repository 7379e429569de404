/*
 * Gives member screens the page background after the base table setup. Clears a row's selection as
 * soon as it is tapped, leaving what it opens to each screen.
 */
#include "member/TNMemberPageViewController.h"

#include "ui/TNUIColors.h"

void TNMemberPageViewController::didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
}

void TNMemberPageViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

#include "moc_TNMemberPageViewController.cpp"
