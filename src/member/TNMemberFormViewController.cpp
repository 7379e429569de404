/*
 * Makes each submit row answer to the screen as its delegate. Builds the form before the table
 * loads, so input rows find their fields when they are made.
 */
#include "member/TNMemberFormViewController.h"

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

#include "moc_TNMemberFormViewController.cpp"
