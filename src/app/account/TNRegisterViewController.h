#pragma once
// The registration screen: name, password twice, mobile number with its SMS code, then "注册". It checks the
// entries itself, sends "member/register.do", and on success hands phone and password to its delegate (the login
// screen), which logs the new member in. After a success the form sends nothing more: the login runs meanwhile.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "app/account/TNAPIRegisterManager.h"
#include "app/account/TNBackgroundView.h"
#include "app/account/TNRegisterButtonCell.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNSubmitButtonCell.h"
#include "ui/TNTableViewController.h"
#include "platform/foundation/WeakTarget.h"

class TNRegisterViewControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNRegisterViewControllerDelegate() = default;
    virtual void didRegisterWithPhone(const QString &phone, const QString &password) = 0;
};

class TNRegisterViewController : public TNTableViewController, public TNSubmitButtonCellDelegate
{
    Q_OBJECT
public:
    explicit TNRegisterViewController(QObject *parent = nullptr);
    ~TNRegisterViewController() override;

    TNRegisterViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNRegisterViewControllerDelegate *delegate) { m_delegate = delegate; }

    TNBackgroundView *backgroundView();
    TNRegisterButtonCell *registerButtonCell() const { return m_registerButtonCell; }
    std::shared_ptr<TNAPIRegisterManager> registerManager();

    // Tag 1 registers (not again once registered); any other tag goes back.
    void didTouchUpSubmitButton(tk::Button *button) override;
    // Back to the screen below it on its stack; a screen alone on a presented stack closes that stack.
    Q_INVOKABLE void didTouchUpBackButton(QObject *sender = nullptr);

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configForm(tk::FormModel *form) override;
    void configTableView() override;
    void viewDidLoad() override;

private:
    void initView();
    // The form's values under their request keys; nothing without a name.
    QVariantMap registerParams();
    // Refuses, with its text shown, the first empty or mismatched entry.
    static bool checkParams(const QVariantMap &params);
    void registered();

    tk::WeakRef<TNRegisterViewControllerDelegate> m_delegate;
    QPointer<TNBackgroundView> m_backgroundView;
    QPointer<TNRegisterButtonCell> m_registerButtonCell;
    std::shared_ptr<TNAPIRegisterManager> m_registerManager;
    bool m_registered = false;
};
