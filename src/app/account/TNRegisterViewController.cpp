/*
 * Drives the registration table; the row ids and parameterKeys share the same five input cell ids
 * in the same order. configForm gives each input row a required, non-empty form field under its
 * id. A tap on the register button loads a lazily made manager, which asks registerParams for the
 * request map, runs checkParams on it and calls registered on success. registered sets
 * m_registered, so later taps on the button send nothing.
 */
#include "app/account/TNRegisterViewController.h"

#include "app/account/TNLoginBaseCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TNUIUtils.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNRegisterViewController)

namespace {
const QString kNameCell = QStringLiteral("TNRegisterNameCell");
const QString kRegisterScreenPasswordCell = QStringLiteral("TNRegisterPasswordCell");
const QString kPasswordConfirmCell = QStringLiteral("TNRegisterPasswordConfirmCell");
const QString kPhoneCell = QStringLiteral("TNRegisterPhoneCell");
const QString kVerifyCodeCell = QStringLiteral("TNRegisterVerifyCodeCell");

// Request parameter of each input row.
const QList<QPair<QString, QString>> &parameterKeys()
{
    // Built once on first call: request key first, form field id (the row's cell id) second, in
    // the row order of makeCellIdArray.
    static const QList<QPair<QString, QString>> keys{
        {QStringLiteral("name"), kNameCell},
        {QStringLiteral("password"), kRegisterScreenPasswordCell},
        {QStringLiteral("passwordConfirm"), kPasswordConfirmCell},
        {QStringLiteral("phone"), kPhoneCell},
        {QStringLiteral("verifyCode"), kVerifyCodeCell},
    };
    return keys;
}
} // namespace

TNRegisterViewController::TNRegisterViewController(QObject *parent)
    : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Translucent,
                .toolbar = BarLook::Show::Hidden});
}

TNRegisterViewController::~TNRegisterViewController() = default;

QStringList TNRegisterViewController::makeCellIdArray() const
{
    // Header row first, button row last, with the five inputs between them in parameterKeys order,
    // so each input row finds a form field of the same id.
    return { QStringLiteral("TNRegisterHeaderCell"),
             kNameCell,
             kRegisterScreenPasswordCell,
             kPasswordConfirmCell,
             kPhoneCell,
             kVerifyCodeCell,
             QStringLiteral("TNRegisterButtonCell") };
}

TNBackgroundView *TNRegisterViewController::backgroundView()
{
    // Sized to the table's rect at the first call; if the view is destroyed, QPointer lets the
    // next call rebuild it.
    if (!m_backgroundView)
        m_backgroundView = new TNBackgroundView(tableView()->rect(), tk::Image::named(QStringLiteral("login_bg.png")));
    return m_backgroundView;
}

std::shared_ptr<TNAPIRegisterManager> TNRegisterViewController::registerManager()
{
    if (!m_registerManager) {
        // Made once and kept. The params callback reads the form at each load, so edits made after
        // a refused or failed attempt go into the next request. checkParams is static and sees
        // only the map.
        m_registerManager = calls().make<TNAPIRegisterManager>({
            .params = [this] { return registerParams(); },
            .success = [this](RTAPIBaseManager *) { registered(); },
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &p) { return checkParams(p); },
            .failureText = QStringLiteral("注册失败"),
        });
    }
    return m_registerManager;
}

void TNRegisterViewController::viewDidLoad()
{
    initView();
    TNTableViewController::viewDidLoad();
}

void TNRegisterViewController::initView()
{
    setTitle(QStringLiteral("客户注册"));
    setAutomaticallyAdjustsScrollViewInsets(false);
    // A way back to the login screen without registering.
    navigationItem()->setLeftBarButtonItem(TNUIUtils::backButtonWithTarget(this, [this] { didTouchUpBackButton(); }));
    form(); // before the table: each input row binds to it by its name when it is made
}

void TNRegisterViewController::configForm(tk::FormModel *form)
{
    // Form fields are named by cell id, so the request key is not needed here.
    for (const auto &[param, cell] : parameterKeys()) {
        Q_UNUSED(param);
        tk::FormField *field = form->addTextField(cell, true);
        field->setRequired(true);
        // The rule is unnamed; a value passes only if TNString::isEmpty says it is not empty.
        field->addRule(QString(), [](const QVariant &value) { return !TNString::isEmpty(value); });
    }
}

void TNRegisterViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundView(backgroundView());
}

void TNRegisterViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    // qobject_cast gives null for every other row, so only the button row is kept and wired to
    // this controller.
    if (auto *button = qobject_cast<TNRegisterButtonCell *>(cell)) {
        m_registerButtonCell = button;
        button->setDelegate(this);
    }
}

void TNRegisterViewController::didTouchUpSubmitButton(tk::Button *button)
{
    // Example: a button whose tag equals TNRegisterButtonCell::kTag loads the request; a null
    // button or any other tag falls through and pops one screen.
    if (button && button->tag() == TNRegisterButtonCell::kTag) {
        // A second tap after the answer would register the same phone again over the login under way.
        if (!m_registered)
            registerManager()->loadData();
        return;
    }
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

// Example: stack [login, register] gives index 1, so the stack pops to login. At index 0 on a
// presented stack, the presented stack is dismissed. Not on the stack and not presented, it pops
// one screen.
void TNRegisterViewController::didTouchUpBackButton(QObject *)
{
    tk::NavigationController *navigation = navigationController();
    if (navigation) {
        const QList<tk::ViewController *> stack = navigation->viewControllers();
        const int index = stack.indexOf(this);
        if (index > 0) {
            navigation->popToViewController(stack.at(index - 1), true);
            return;
        }
    }
    if (presentingViewController()) {
        dismissViewController(true);
        return;
    }
    if (navigation)
        navigation->popViewController(true);
}

QVariantMap TNRegisterViewController::registerParams()
{
    // Without a name the map is empty, and checkParams then refuses it at its first test, on
    // "name".
    if (TNString::isEmpty(form()->value(kNameCell)))
        return {};
    QVariantMap params;
    // One entry per parameterKeys pair, under its request key, holding the form value of its row.
    for (const auto &[param, cell] : parameterKeys())
        params.insert(param, form()->value(cell));
    return params;
}

bool TNRegisterViewController::checkParams(const QVariantMap &params)
{
    // Shows the text and returns false, so each test refuses in one line; only the first failing
    // test's text is shown.
    auto refuse = [](const QString &text) {
        TNUIUtils::showErrorMsg(text);
        return false;
    };
    const QVariant password = params.value(QStringLiteral("password"));
    const QVariant confirm = params.value(QStringLiteral("passwordConfirm"));
    if (TNString::isEmpty(params.value(QStringLiteral("name"))))
        return refuse(QStringLiteral("请输入姓名"));
    if (TNString::isEmpty(password))
        return refuse(QStringLiteral("请输入密码"));
    if (TNString::isEmpty(confirm))
        return refuse(QStringLiteral("请确认密码"));
    // Exact string match, so case and spaces count. Example: "abc" against "abd" gives "密码不一致",
    // and an empty phone is not reported until this test passes.
    if (password.toString() != confirm.toString())
        return refuse(QStringLiteral("密码不一致"));
    if (TNString::isEmpty(params.value(QStringLiteral("phone"))))
        return refuse(QStringLiteral("请输入手机号码"));
    if (TNString::isEmpty(params.value(QStringLiteral("verifyCode"))))
        return refuse(QStringLiteral("请输入手机验证码"));
    return true;
}

void TNRegisterViewController::registered()
{
    // Set before the delegate runs, so any submit tap during the login that follows sends nothing.
    m_registered = true;
    TNUIUtils::showSuccessMsg(QStringLiteral("注册成功"));
    // Read again from the form, not from the request map, at the moment of success.
    const QString password = form()->value(kRegisterScreenPasswordCell).toString();
    const QString phone = form()->value(kPhoneCell).toString();
    // A weak reference: if the delegate is gone, nothing is handed on.
    if (TNRegisterViewControllerDelegate *target = m_delegate.get())
        target->didRegisterWithPhone(phone, password);
}

#include "moc_TNRegisterViewController.cpp"
