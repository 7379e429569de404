#include "member/TNPasswordEditViewController.h"

#include "app/TNAPICurrentUserManager.h"
#include "app/TNLoginInfoPersist.h"
#include "app/account/TNRegisterPhoneCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/NavigationController.h"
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

TNPasswordEditViewController::TNPasswordEditViewController(QObject *parent) : TNMemberFormViewController(parent)
{
    setBarLook(
        { .navigationBar = BarLook::Show::Shown, .animated = true, .backgroundImage = QStringLiteral("topbar.png") });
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
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &p) { return checkParams(p); },
            .failureText = QStringLiteral("保存失败"),
        });
    }
    return m_passwordEditManager;
}

void TNPasswordEditViewController::configForm(tk::FormModel *form)
{
    form->addTextField(kPasswdCell);
    form->addTextField(kPasswordEditScreenPhoneCell);
    form->addTextField(kPasswordEditScreenVerifyCodeCell);
}

QVariantMap TNPasswordEditViewController::params()
{
    const auto typed = [this](const QString &key) { return TNStringUtils::trimToEmpty(form()->value(key).toString()); };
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
    TNAPICurrentUserManager::instance()->endSession(true);
    if (tk::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(false);
}

#include "moc_TNPasswordEditViewController.cpp"
