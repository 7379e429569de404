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

void TNMemberFormViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *submit = qobject_cast<TNSubmitButtonCell *>(cell))
        submit->setDelegate(this);
}

void TNMemberFormViewController::viewDidLoad()
{
    form();
    TNTableViewController::viewDidLoad();
}

#include "moc_TNMemberPageViewController.cpp"
