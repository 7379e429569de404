#pragma once
// The member screens' two bases. A page: rows on the page background, where a tap on a row takes its highlight
// away (a screen adds what a row opens). A form: a page whose submit row answers to the screen
// (didTouchUpSubmitButton) and whose form (configForm) is made before the table, so each input row binds to it by
// its name when it is made.
#include "ui/TNSubmitButtonCell.h"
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

class TNMemberFormViewController : public TNMemberPageViewController, public TNSubmitButtonCellDelegate
{
    Q_OBJECT
public:
    explicit TNMemberFormViewController(QObject *parent = nullptr) : TNMemberPageViewController(parent) {}

protected:
    // Gives the submit row its delegate; a screen's override calls it too.
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void viewDidLoad() override;
};
