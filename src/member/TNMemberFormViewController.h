#pragma once
// The member forms' base: a member page whose submit row answers to the screen (didTouchUpSubmitButton) and whose
// form (configForm) is made before the table, so each input row binds to it by its name when it is made.
#include "member/TNMemberPageViewController.h"
#include "ui/TNSubmitButtonCell.h"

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
