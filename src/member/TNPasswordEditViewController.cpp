#include "member/TNPasswordEditViewController.h"

#include "app/TNEvents.h"
#include "app/TNLoginInfoPersist.h"
#include "net/TNAnswerDesc.h"
#include "app/account/TNRegisterPhoneCell.h"
#include "member/TNPasswordEditBaseCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/TNCookie.h"
#include "util/TNString.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNPasswordEditViewController)

namespace {
const QString kPasswdCell = QStringLiteral("TNPasswordEditPasswdCell");
const QString kPasswordEditScreenPhoneCell = QStringLiteral("TNPasswordEditPhoneCell");
const QString kPasswordEditScreenVerifyCodeCell = QStringLiteral("TNPasswordEditVerifyCodeCell");
const QString kPhoneKey = QStringLiteral("phone");
const QString kPasswordEditScreenPassword = QStringLiteral("password");
const QString kVerifyCode = QStringLiteral("verifyCode");
} // namespace

TNPasswordEditViewController::TNPasswordEditViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook(
        { .navigationBar = BarLook::Show::Shown, .animated = true, .backgroundImage = QStringLiteral("topbar.png") });
}

TNPasswordEditViewController::~TNPasswordEditViewController()
{
    if (m_form)
        m_form->unbindAll();
}

QStringList TNPasswordEditViewController::makeCellIdArray() const
{
    return { kPasswordEditScreenPhoneCell, kPasswordEditScreenVerifyCodeCell, kPasswdCell,
             QStringLiteral("TNPasswordEditSubmitCell") };
}

std::shared_ptr<TNAPIPasswordEditManager> TNPasswordEditViewController::passwordEditManager()
{
    if (!m_passwordEditManager) {
        m_passwordEditManager = calls().make<TNAPIPasswordEditManager>({
            .params = [this] { return params(); },
            .success = [this](RTAPIBaseManager *) { changed(); },
            .failure = [this](RTAPIBaseManager *m) { failed(m); },
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &p) { return checkParams(p); },
        });
    }
    return m_passwordEditManager;
}

void TNPasswordEditViewController::viewDidLoad()
{
    // The form before the table: each input row binds to it when it is made.
    configForm();
    TNTableViewController::viewDidLoad();
}

void TNPasswordEditViewController::configForm()
{
    m_form = new tk::FormModel(this);
    m_form->addTextField(kPasswdCell);
    m_form->addTextField(kPasswordEditScreenPhoneCell);
    m_form->addTextField(kPasswordEditScreenVerifyCodeCell);
}

void TNPasswordEditViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

void TNPasswordEditViewController::configureCell(tk::TableViewCell *cell, const QString &cellId,
                                                 const tk::IndexPath &)
{
    if (auto *submit = qobject_cast<TNSubmitButtonCell *>(cell))
        submit->setDelegate(this);
    if (auto *input = qobject_cast<TNPasswordEditBaseCell *>(cell); input && m_form)
        m_form->bind(cellId, input->valueTextField());
}

void TNPasswordEditViewController::didSelectRowAtIndexPath(tk::TableView *table, const tk::IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
}

QVariantMap TNPasswordEditViewController::params() const
{
    const auto typed = [this](const QString &key) {
        return TNStringUtils::trimToEmpty(m_form ? m_form->value(key).toString() : QString());
    };
    return { { kPhoneKey, typed(kPasswordEditScreenPhoneCell) },
             { kPasswordEditScreenPassword, typed(kPasswdCell) },
             { kVerifyCode, typed(kPasswordEditScreenVerifyCodeCell) } };
}

bool TNPasswordEditViewController::checkParams(const QVariantMap &params)
{
    const QString phone = params.value(kPhoneKey).toString();
    QString refusal;
    if (TNStringUtils::isEmpty(phone) || !TNString::isValidWithRegex(phone, TNRegisterPhoneCell::mobileNumberRule()))
        refusal = QStringLiteral("请输入完整手机号码");
    else if (TNStringUtils::isEmpty(params.value(kVerifyCode)))
        refusal = QStringLiteral("请输入手机验证码");
    else if (TNStringUtils::isEmpty(params.value(kPasswordEditScreenPassword)))
        refusal = QStringLiteral("请输入新密码");
    else
        return true;
    TNUIUtils::showErrorMsg(refusal);
    return false;
}

void TNPasswordEditViewController::didTouchUpSubmitButton(tk::Button *) { passwordEditManager()->loadData(); }

void TNPasswordEditViewController::changed()
{
    TNUIUtils::showSuccessMsg(QStringLiteral("修改成功"));
    TNLoginInfoPersist::clearPassword();
    // As at logout: the session of the old password must not come back at the next session check.
    TNCookie::clearCookies();
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(false);
}

void TNPasswordEditViewController::failed(RTAPIBaseManager *manager)
{
    switch (manager->errorType()) {
    case RTAPIManagerErrorTypeIncorrectParams:
        return; // the check has shown its text
    case RTAPIManagerErrorTypeNotReachable:
        TNUIUtils::showErrorMsg(QStringLiteral("网络未连接"));
        return;
    default:
        TNUIUtils::showErrorMsg(TNAnswerDesc::failureText(manager, QStringLiteral("保存失败")));
        return;
    }
}

#include "moc_TNPasswordEditViewController.cpp"
