#pragma once
// The registration screen: name, password twice, mobile number with its SMS code, then "注册". It checks the
// entries itself, sends "member/register.do", and on success hands phone and password to its delegate (the login
// screen), which logs the new member in.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "app/account/TNAPIRegisterManager.h"
#include "app/account/TNBackgroundView.h"
#include "app/account/TNRegisterButtonCell.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNSubmitButtonCell.h"

class TNRegisterViewControllerDelegate
{
public:
    virtual ~TNRegisterViewControllerDelegate() = default;
    virtual void didRegisterWithPhone(const QString &phone, const QString &password) = 0;
};

class TNRegisterViewController : public tk::TableViewController,
                                 public RTAPIManagerParamSourceDelegate,
                                 public RTAPIManagerValidator,
                                 public RTAPIManagerApiCallBackDelegate,
                                 public TNSubmitButtonCellDelegate
{
    Q_OBJECT
public:
    explicit TNRegisterViewController(QObject *parent = nullptr);
    ~TNRegisterViewController() override;

    TNRegisterViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNRegisterViewControllerDelegate *delegate) { m_delegate = delegate; }

    QStringList cellIdArray() const;
    TNBackgroundView *backgroundView();
    TNRegisterButtonCell *registerButtonCell() const { return m_registerButtonCell; }
    std::shared_ptr<TNAPIRegisterManager> registerManager();
    tk::FormModel *form() const { return m_form; }

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

    // Tag 1 registers; any other tag goes back.
    void didTouchUpSubmitButton(tk::Button *button) override;
    // Back to the screen below it on its stack; a screen alone on a presented stack closes that stack.
    Q_INVOKABLE void didTouchUpBackButton(QObject *sender = nullptr);

    QVariantMap paramsForApi(RTAPIBaseManager *manager) override;
    bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) override;
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override;
    bool isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    void managerCallAPIDidSuccess(RTAPIBaseManager *manager) override;
    void managerCallAPIDidFailed(RTAPIBaseManager *manager) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initView();
    void configForm(tk::FormModel *form);
    void configTableView();

    tk::WeakRef<TNRegisterViewControllerDelegate> m_delegate;
    QPointer<TNBackgroundView> m_backgroundView;
    QPointer<TNRegisterButtonCell> m_registerButtonCell;
    std::shared_ptr<TNAPIRegisterManager> m_registerManager;
    tk::FormModel *m_form;
};
