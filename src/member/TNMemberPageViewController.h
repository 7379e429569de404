#pragma once
// The member screens' page: rows on the page background, where a tap on a row takes its highlight away (a screen
// adds what a row opens). A form is a TNMemberFormViewController.
#include "ui/TNTableViewController.h"

class TNMemberPageViewController : public TNTableViewController
{
    Q_OBJECT
public:
    explicit TNMemberPageViewController(QObject *parent = nullptr) : TNTableViewController(parent) {}

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    void configTableView() override;
};
