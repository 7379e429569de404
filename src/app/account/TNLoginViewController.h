#pragma once
// The one login screen of the run: phone and password rows over a background picture, "登录", and the ways to
// registration and password recovery. The same object runs the silent login with the stored credentials.
// Both logins make the answered member current, bind the push account to its phone number and post
// "kEventLoginSuccess"; the typed one also keeps the credentials and closes the screen.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "app/account/TNAPILoginManager.h"
#include "app/account/TNBackgroundView.h"
#include "app/account/TNLoginAccountCell.h"
#include "app/account/TNLoginPasswordCell.h"
#include "app/account/TNLoginRegisterCell.h"
#include "app/account/TNLoginRememberCell.h"
#include "app/account/TNRegisterViewController.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/TableViewController.h"
#include "ui/TNSubmitButtonCell.h"

class TNLoginViewController : public tk::TableViewController,
                              public RTAPIManagerParamSourceDelegate,
                              public RTAPIManagerApiCallBackDelegate,
                              public RTAPIManagerValidator,
                              public TNSubmitButtonCellDelegate,
                              public TNLoginRegisterCellDelegate,
                              public TNRegisterViewControllerDelegate
{
    Q_OBJECT
public:
    // Created by class name; the password recovery screen is reached the same way.
    static constexpr const char *kPasswordEditViewControllerClass = "TNPasswordEditViewController";

    explicit TNLoginViewController(QObject *parent = nullptr);
    ~TNLoginViewController() override;

    std::shared_ptr<TNAPILoginManager> loginManager();
    std::shared_ptr<TNAPILoginManager> autoLoginManager();
    QStringList cellIdArray() const;
    TNBackgroundView *backgroundView();
    TNSubmitButtonCell *loginButtonCell() const { return m_loginButtonCell; }
    TNLoginAccountCell *accountCell() const { return m_accountCell; }
    TNLoginPasswordCell *passwordCell() const { return m_passwordCell; }
    TNLoginRememberCell *rememberCell() const { return m_rememberCell; }
    tk::FormModel *form() const { return m_form; }

    // The silent login with the stored credentials; works whether or not the view was ever loaded.
    Q_INVOKABLE void autoLogin();
    // Closes the screen: dismissed with its stack when presented, else popped.
    Q_INVOKABLE void didTouchUpBackButton(QObject *sender = nullptr);
    // Binds the push account to the phone number and registers the device for it.
    void registerAccount(const QString &phone);

    int numberOfRowsInSection(tk::TableView *tableView, int section) override;
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

    // The typed login.
    void didTouchUpSubmitButton(tk::Button *button) override;
    void didTouchUpRegisterButton(tk::Button *button) override;
    void didTouchUpFindPasswordButton(tk::Button *button) override;
    // After a registration: keep the pair, show it in the rows and log in with it at once.
    void didRegisterWithPhone(const QString &phone, const QString &password) override;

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
    void configForm();
    void configTableView();
    void loginFailed(RTAPIBaseManager *manager);

    std::shared_ptr<TNAPILoginManager> m_loginManager;
    std::shared_ptr<TNAPILoginManager> m_autoLoginManager;
    QPointer<TNBackgroundView> m_backgroundView;
    QPointer<TNSubmitButtonCell> m_loginButtonCell;
    QPointer<TNLoginAccountCell> m_accountCell;
    QPointer<TNLoginPasswordCell> m_passwordCell;
    QPointer<TNLoginRememberCell> m_rememberCell;
    tk::FormModel *m_form = nullptr;
};
