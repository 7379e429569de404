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
#include "ui/TNSubmitButtonCell.h"
#include "ui/TNTableViewController.h"

class TNLoginViewController : public TNTableViewController,
                              public TNSubmitButtonCellDelegate,
                              public TNLoginRegisterCellDelegate,
                              public TNRegisterViewControllerDelegate
{
    Q_OBJECT
public:
    // Created by class name.
    explicit TNLoginViewController(QObject *parent = nullptr);
    ~TNLoginViewController() override;

    std::shared_ptr<TNAPILoginManager> loginManager();
    std::shared_ptr<TNAPILoginManager> autoLoginManager();
    TNBackgroundView *backgroundView();
    TNSubmitButtonCell *loginButtonCell() const { return m_loginButtonCell; }
    TNLoginAccountCell *accountCell() const { return m_accountCell; }
    TNLoginPasswordCell *passwordCell() const { return m_passwordCell; }
    TNLoginRememberCell *rememberCell() const { return m_rememberCell; }

    // The silent login with the stored credentials; works whether or not the view was ever loaded. Nothing while a
    // typed login or another silent login is under way: the typed one is never undone by a silent one.
    Q_INVOKABLE void autoLogin();
    // Closes the screen: dismissed with its stack when presented, else popped.
    Q_INVOKABLE void didTouchUpBackButton(QObject *sender = nullptr);
    // Binds the push account to the phone number and registers the device for it.
    void registerAccount(const QString &phone);

    // The typed login.
    void didTouchUpSubmitButton(tk::Button *button) override;
    void didTouchUpRegisterButton(tk::Button *button) override;
    void didTouchUpFindPasswordButton(tk::Button *button) override;
    // After a registration: keep the pair, show it in the rows and log in with it at once.
    void didRegisterWithPhone(const QString &phone, const QString &password) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configForm(tk::FormModel *form) override;
    void configTableView() override;
    void viewDidLoad() override;

private:
    void initView();
    // "phone" and "password" of the typed rows, or of the stored pair; a key only when its value is known.
    QVariantMap typedParams() const;
    static QVariantMap storedParams();
    // Refuses an empty phone, then an empty password; the typed login shows the refusal.
    static bool checkParams(const QVariantMap &params, bool typed);
    void loginSucceeded(RTAPIBaseManager *manager, bool typed);
    void loginFailed(RTAPIBaseManager *manager, bool typed);
    // Sends the silent login now, as the login state's newest intent.
    void sendAutoLogin();
    // Whether the answer of the typed or the silent login is still meant: no logout, login or other silent login
    // came after it was asked for.
    bool isCurrent(bool typed) const;
    // The session ended: the logins under way are dropped.
    void sessionEnded();
    // Puts the stored credentials known so far into the rows that are still empty.
    void fillStoredCredentials();

    std::shared_ptr<TNAPILoginManager> m_loginManager;
    std::shared_ptr<TNAPILoginManager> m_autoLoginManager;
    quint64 m_typedIntent = 0;
    quint64 m_autoIntent = 0;
    bool m_autoLoginWaiting = false; // a silent login waits for the stored password
    QPointer<TNBackgroundView> m_backgroundView;
    QPointer<TNSubmitButtonCell> m_loginButtonCell;
    QPointer<TNLoginAccountCell> m_accountCell;
    QPointer<TNLoginPasswordCell> m_passwordCell;
    QPointer<TNLoginRememberCell> m_rememberCell;
};
