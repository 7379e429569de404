#include "app/account/TNLoginViewController.h"

#include <QDebug>
#include <QMetaType>

#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNLoginInfoPersist.h"
#include "app/TNPasswordEditScreen.h"
#include "net/TNAnswerDesc.h"
#include "model/TNMember.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/PushService.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/TNUIUtils.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNLoginViewController)

namespace {
const QString kAccountCell = QStringLiteral("TNLoginAccountCell");
const QString kPasswordCell = QStringLiteral("TNLoginPasswordCell");
const QString kPhone = QStringLiteral("phone");
const QString kPassword = QStringLiteral("password");

// The member of an accepted login answer; nullptr when "data" holds none.
std::shared_ptr<TNMember> memberOf(RTAPIBaseManager *manager)
{
    const TNJsonValue data = manager->fetchedAnswer().value("data");
    // An empty object stops the walk at once: it holds no member either.
    if (!data.isObject() || data.forEachMember([](std::string_view, const TNJsonValue &) { return false; }))
        return nullptr;
    return TNMember::initWithJson(data);
}
} // namespace

TNLoginViewController::TNLoginViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Translucent,
                .toolbar = BarLook::Show::Hidden});
    connect(TNAPICurrentUserManager::instance(), &TNAPICurrentUserManager::sessionEnded, this,
            &TNLoginViewController::sessionEnded);
}

TNLoginViewController::~TNLoginViewController() = default;

std::shared_ptr<TNAPILoginManager> TNLoginViewController::loginManager()
{
    if (!m_loginManager) {
        m_loginManager = calls().make<TNAPILoginManager>({
            .params = [this] { return typedParams(); },
            .success = [this](RTAPIBaseManager *m) { loginSucceeded(m, true); },
            .failure = [this](RTAPIBaseManager *m) { loginFailed(m, true); },
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &p) { return checkParams(p, true); },
        });
        m_loginManager->setKeepsAnswerCookies(false);
    }
    return m_loginManager;
}

std::shared_ptr<TNAPILoginManager> TNLoginViewController::autoLoginManager()
{
    if (!m_autoLoginManager) {
        m_autoLoginManager = calls().make<TNAPILoginManager>({
            .params = [] { return storedParams(); },
            .success = [this](RTAPIBaseManager *m) { loginSucceeded(m, false); },
            .failure = [this](RTAPIBaseManager *m) { loginFailed(m, false); },
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &p) { return checkParams(p, false); },
        });
        m_autoLoginManager->setKeepsAnswerCookies(false);
    }
    return m_autoLoginManager;
}

QStringList TNLoginViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNLoginHeaderCell"), kAccountCell, kPasswordCell, QStringLiteral("TNSubmitButtonCell"),
            QStringLiteral("TNLoginRegisterCell")};
}

TNBackgroundView *TNLoginViewController::backgroundView()
{
    if (!m_backgroundView)
        m_backgroundView = new TNBackgroundView(tableView()->rect(), tk::Image::named(QStringLiteral("login_bg.png")));
    return m_backgroundView;
}

void TNLoginViewController::autoLogin()
{
    // The stored password comes from the keyring asynchronously; the silent login waits for it.
    if (!TNLoginInfoPersist::isLoaded()) {
        if (m_autoLoginWaiting)
            return;
        m_autoLoginWaiting = true;
        TNLoginInfoPersist::whenLoaded(this, [this] {
            if (!m_autoLoginWaiting)
                return; // the session ended meanwhile
            m_autoLoginWaiting = false;
            sendAutoLogin();
        });
        return;
    }
    sendAutoLogin();
}

void TNLoginViewController::sendAutoLogin()
{
    if (loginManager()->isLoading() || autoLoginManager()->isLoading())
        return;
    // A new intent only once a request went: with nothing stored, nothing else is given up for it. Refusals before
    // sending are reported inside loadData, and are not held against the intent.
    if (autoLoginManager()->loadData())
        m_autoIntent = TNAPICurrentUserManager::instance()->newIntent();
}

bool TNLoginViewController::isCurrent(bool typed) const
{
    return TNAPICurrentUserManager::instance()->isCurrentIntent(typed ? m_typedIntent : m_autoIntent);
}

void TNLoginViewController::sessionEnded()
{
    // Answers still to come are no longer meant (see isCurrent); a silent login waiting for the stored password
    // is not sent.
    m_autoLoginWaiting = false;
    if (m_loginButtonCell)
        m_loginButtonCell->setLoading(false);
}

void TNLoginViewController::viewDidLoad()
{
    // The form before the table: each input row binds to it by its name when it is made.
    initView();
    TNTableViewController::viewDidLoad();
}

void TNLoginViewController::initView()
{
    setAutomaticallyAdjustsScrollViewInsets(true);
    navigationItem()->setLeftBarButtonItem(TNUIUtils::backButtonWithTarget(this, [this] { didTouchUpBackButton(); }));
    form();
}

void TNLoginViewController::configForm(tk::FormModel *form)
{
    form->addTextField(kAccountCell);
    form->addTextField(kPasswordCell);
    fillStoredCredentials();
    if (!TNLoginInfoPersist::isLoaded())
        TNLoginInfoPersist::whenLoaded(this, [this] { fillStoredCredentials(); });
}

void TNLoginViewController::fillStoredCredentials()
{
    // A row the user has typed into meanwhile keeps what was typed.
    const QVariantMap stored = TNLoginInfoPersist::readLoginInfo();
    const auto fill = [this, &stored](const QString &cell, const char *key) {
        if (stored.contains(QString::fromLatin1(key)) && form()->value(cell).toString().isEmpty())
            form()->setValue(cell, stored.value(QString::fromLatin1(key)));
    };
    fill(kAccountCell, kLoginAccountKey);
    fill(kPasswordCell, kLoginPasswordKey);
}

void TNLoginViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundView(backgroundView());
}

void TNLoginViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *submit = qobject_cast<TNSubmitButtonCell *>(cell)) {
        submit->setDelegate(this);
        m_loginButtonCell = submit;
    } else if (auto *links = qobject_cast<TNLoginRegisterCell *>(cell)) {
        links->setDelegate(this);
    } else if (auto *remember = qobject_cast<TNLoginRememberCell *>(cell)) {
        m_rememberCell = remember;
    }
    if (auto *account = qobject_cast<TNLoginAccountCell *>(cell))
        m_accountCell = account;
    else if (auto *password = qobject_cast<TNLoginPasswordCell *>(cell))
        m_passwordCell = password;
}

void TNLoginViewController::didTouchUpSubmitButton(tk::Button *)
{
    if (loginManager()->isLoading())
        return;
    if (m_loginButtonCell)
        m_loginButtonCell->setLoading(true);
    if (!loginManager()->loadData())
        return;
    // The typed login is the newest intent: the answer of a silent login under way no longer counts, and one
    // waiting for the stored password is not sent.
    m_typedIntent = TNAPICurrentUserManager::instance()->newIntent();
    m_autoLoginWaiting = false;
}

void TNLoginViewController::didTouchUpRegisterButton(tk::Button *)
{
    auto *registration = new TNRegisterViewController;
    registration->setDelegate(this);
    push(registration);
}

void TNLoginViewController::didTouchUpFindPasswordButton(tk::Button *)
{
    // The password screen belongs to the member centre; until it is registered the button does nothing.
    push(TNPasswordEditScreen::make(QStringLiteral("找回密码")));
}

void TNLoginViewController::didRegisterWithPhone(const QString &phone, const QString &password)
{
    TNLoginInfoPersist::persistAccount(phone, password);
    if (isViewLoaded()) { // the form is made with the view
        form()->setValue(kAccountCell, phone);
        form()->setValue(kPasswordCell, password);
    }
    if (m_accountCell)
        m_accountCell->valueTextField()->setText(phone);
    if (m_passwordCell)
        m_passwordCell->valueTextField()->setText(password);
    didTouchUpSubmitButton(m_loginButtonCell ? m_loginButtonCell->submitButton() : nullptr);
}

void TNLoginViewController::didTouchUpBackButton(QObject *)
{
    if (presentingViewController()) {
        dismissViewController(true);
        return;
    }
    tk::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const QList<tk::ViewController *> stack = navigation->viewControllers();
    const int index = stack.indexOf(this);
    if (index > 0)
        navigation->popToViewController(stack.at(index - 1), true);
}

void TNLoginViewController::registerAccount(const QString &phone)
{
    sdk::PushService::setAccount(phone);
    if (auto *appDelegate = dynamic_cast<AppDelegate *>(tk::Application::shared()->delegate()))
        appDelegate->registerDevice();
}

QVariantMap TNLoginViewController::storedParams()
{
    QVariantMap params;
    const QVariantMap stored = TNLoginInfoPersist::readLoginInfo();
    if (stored.contains(QString::fromLatin1(kLoginAccountKey)))
        params.insert(kPhone, stored.value(QString::fromLatin1(kLoginAccountKey)));
    if (stored.contains(QString::fromLatin1(kLoginPasswordKey)))
        params.insert(kPassword, stored.value(QString::fromLatin1(kLoginPasswordKey)));
    return params;
}

QVariantMap TNLoginViewController::typedParams() const
{
    QVariantMap params;
    if (m_accountCell)
        params.insert(kPhone, m_accountCell->valueTextField()->text());
    if (m_passwordCell)
        params.insert(kPassword, m_passwordCell->valueTextField()->text());
    return params;
}

bool TNLoginViewController::checkParams(const QVariantMap &params, bool typed)
{
    QString refusal;
    if (TNString::isEmpty(params.value(kPhone)))
        refusal = QStringLiteral("请输入手机号码");
    else if (TNString::isEmpty(params.value(kPassword)))
        refusal = QStringLiteral("请输入密码");
    else
        return true;
    if (typed)
        TNUIUtils::showErrorMsg(refusal);
    return false;
}

void TNLoginViewController::loginSucceeded(RTAPIBaseManager *manager, bool typed)
{
    if (!isCurrent(typed)) {
        // A logout, a typed login or another silent login came after it was asked for: it logs nobody in, and
        // its session cookie was never kept.
        if (typed && m_loginButtonCell)
            m_loginButtonCell->setLoading(false);
        return;
    }
    const std::shared_ptr<TNMember> member = memberOf(manager);
    if (!member) {
        // An accepted answer without a member logs nobody in.
        loginFailed(manager, typed);
        return;
    }
    fd::CookieStore::instance()->setCookiesFromUrl(manager->fetchedCookies(), manager->fetchedUrl());
    TNAPICurrentUserManager::instance()->logIn(member);
    registerAccount(member->phone());
    auto &center = fd::NotificationCenter::instance();
    if (!typed) {
        center.post(TNEvents::kEventLoginSuccess);
        return;
    }
    if (m_loginButtonCell)
        m_loginButtonCell->setLoading(false);
    center.post(TNEvents::kEventLoginSuccess);
    const QString account = m_accountCell ? m_accountCell->valueTextField()->text() : QString();
    const QString password = m_passwordCell ? m_passwordCell->valueTextField()->text() : QString();
    TNLoginInfoPersist::persistAccount(account, password);
    if (m_passwordCell)
        m_passwordCell->valueTextField()->setText(QString());
    didTouchUpBackButton(nullptr);
}

void TNLoginViewController::loginFailed(RTAPIBaseManager *manager, bool typed)
{
    const RTAPIManagerErrorType kind = manager->errorType();
    // Refusals of the parameters and of the network come before anything is sent; an answer that came after a
    // newer intent says nothing of now.
    if (kind != RTAPIManagerErrorTypeIncorrectParams && kind != RTAPIManagerErrorTypeNotReachable
        && !isCurrent(typed)) {
        if (typed && m_loginButtonCell)
            m_loginButtonCell->setLoading(false);
        return;
    }
    // The service refused the pair (an answer of its own with a status, not a transport or server failure): a
    // stored password among what was sent is never sent again, nor left in the password row.
    if (kind == RTAPIManagerErrorTypeIncorrectCallBackData && manager->fetchedAnswer().value("status").isString()) {
        const QVariantMap sent = typed ? typedParams() : storedParams();
        const QString refused = sent.value(kPassword).toString();
        if (TNLoginInfoPersist::forgetRefusedPassword(sent.value(kPhone).toString(), refused) && isViewLoaded()
            && form()->value(kPasswordCell).toString() == refused)
            form()->setValue(kPasswordCell, QString());
    }
    if (!typed) {
        if (kind == RTAPIManagerErrorTypeIncorrectParams)
            return; // nothing stored
        qInfo().noquote() << "自动登录失败";
        fd::NotificationCenter::instance().post(TNEvents::kEventAutoLoginFailed);
        return;
    }
    if (m_loginButtonCell)
        m_loginButtonCell->setLoading(false);
    if (kind == RTAPIManagerErrorTypeIncorrectParams)
        return; // the check has shown its text
    if (kind == RTAPIManagerErrorTypeNotReachable) {
        TNUIUtils::showErrorMsg(QStringLiteral("网络未连接"));
        return;
    }
    // A success answer without a member leaves kind 1: no desc of it is shown.
    const QString fallback = QStringLiteral("登录失败");
    TNUIUtils::showErrorMsg(kind == RTAPIManagerErrorTypeSuccess ? fallback
                                                                  : TNAnswerDesc::failureText(manager, fallback));
}

#include "moc_TNLoginViewController.cpp"
