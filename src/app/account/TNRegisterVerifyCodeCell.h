#pragma once
// The SMS verification code row of the registration screen.
#include <QPointer>

#include "app/account/TNInputDoneAccessoryView.h"
#include "app/account/TNLoginBaseCell.h"

class TNRegisterVerifyCodeCell : public TNLoginBaseCell, public TNInputDoneAccessoryViewDelegate
{
    Q_OBJECT
public:
    explicit TNRegisterVerifyCodeCell(QWidget *parent = nullptr);

    // Declared for the keyboard; never made by the row itself.
    TNInputDoneAccessoryView *doneAccessoryView();
    void didTouchUpCancelButton(tk::BarButtonItem *item) override;
    void didTouchUpDoneButton(tk::BarButtonItem *item) override;

private:
    QPointer<TNInputDoneAccessoryView> m_doneAccessoryView;
};
