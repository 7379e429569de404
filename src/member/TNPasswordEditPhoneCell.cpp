#include "member/TNPasswordEditPhoneCell.h"

#include <QGridLayout>

#include "app/TNAPICurrentUserManager.h"
#include "app/account/TNRegisterPhoneCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNCornerClip.h"
#include "ui/TNUIUtils.h"
#include "util/TNPhoneMask.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNPasswordEditPhoneCell)

namespace {
const QString kPasswordEditPhoneCellSendTitle = QStringLiteral("发送验证码");
const QString kPasswordEditPhoneCellPhone = QStringLiteral("phone");

bool isMobileNumber(const QString &text)
{
    return TNString::isValidWithRegex(text, TNRegisterPhoneCell::mobileNumberRule());
}
} // namespace

TNPasswordEditPhoneCell::TNPasswordEditPhoneCell(QWidget *parent)
    : TNPasswordEditBaseCell(parent)
{
    m_sendCodeButton = new tk::Button(tk::Button::Type::Custom, contentView());
    m_sendCodeButton->setObjectName(QStringLiteral("sendCodeButton"));
    m_sendCodeButton->setTitle(kPasswordEditPhoneCellSendTitle, tk::Button::Normal);
    m_sendCodeButton->setTitle(kPasswordEditPhoneCellSendTitle, tk::Button::Disabled);
    m_sendCodeButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    m_sendCodeButton->setTitleFont(tk::Font::system(14));
    m_sendCodeButton->setTitleColor(Qt::white, tk::Button::Normal);
    m_sendCodeButton->setTitleColor(Qt::white, tk::Button::Disabled);
    m_sendCodeButton->setFixedSize(kButtonWidth, kButtonHeight);
    m_sendCodeButton->setCornerRadius(5);
    TNCornerClip::apply(m_sendCodeButton, 5);
    tk::Button *button = m_sendCodeButton;
    m_sendCodeButton->addTarget(this, [this, button] { didTouchUpSendCodeButton(button); });
    titleLabel()->setText(QStringLiteral("手机号码"));
    valueTextField()->setObjectName(QStringLiteral("TNPasswordEditPhoneCellField"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
    const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser();
    const QString phone = member ? member->phone() : QString();
    setPlaceHolder(phone.isEmpty() ? QStringLiteral("请输入手机号码") : TNPhoneMask::masked(phone));
    // The field ends 8 points before the button; the button ends 8 points before the row's right edge.
    if (auto *grid = qobject_cast<QGridLayout *>(contentView()->layout())) {
        grid->setColumnMinimumWidth(2, 8);
        grid->addWidget(m_sendCodeButton, 0, 3, Qt::AlignVCenter);
    }
}

TNPasswordEditPhoneCell::~TNPasswordEditPhoneCell() { stopTimer(); }

std::shared_ptr<TNAPIMsgCodeManager> TNPasswordEditPhoneCell::msgCodeManager()
{
    if (!m_msgCodeManager) {
        m_msgCodeManager = m_calls.make<TNAPIMsgCodeManager>({
            // The number as typed, untrimmed; nothing while the field is empty.
            .params =
                [this] {
                    const QString text = valueTextField()->text();
                    return TNString::isEmpty(text) ? QVariantMap() : QVariantMap{{kPasswordEditPhoneCellPhone, text}};
                },
            .success = [this](RTAPIBaseManager *) { startTimer(); },
            .failure = [this](RTAPIBaseManager *m) { codeRequestFailed(m); },
            .checkParams =
                [](RTAPIBaseManager *, const QVariantMap &params) {
                    return !params.isEmpty() && isMobileNumber(params.value(kPasswordEditPhoneCellPhone).toString());
                },
        });
    }
    return m_msgCodeManager;
}

void TNPasswordEditPhoneCell::didTouchUpSendCodeButton(tk::Button *button)
{
    if (!isMobileNumber(valueTextField()->text())) {
        TNUIUtils::showErrorMsg(QStringLiteral("请输入正确手机号码"));
        return;
    }
    if (button)
        button->setEnabled(false);
    msgCodeManager()->loadData();
}

void TNPasswordEditPhoneCell::codeRequestFailed(RTAPIBaseManager *manager)
{
    m_sendCodeButton->setEnabled(true);
    switch (manager->errorType()) {
    case RTAPIManagerErrorTypeIncorrectParams:
        TNUIUtils::showErrorMsg(QStringLiteral("请输入正确手机号码"));
        break;
    case RTAPIManagerErrorTypeNotReachable:
        TNUIUtils::showErrorMsg(QStringLiteral("网络未连接"));
        break;
    default:
        TNUIUtils::showErrorMsg(QStringLiteral("发送失败"));
        break;
    }
}

void TNPasswordEditPhoneCell::stopTimer()
{
    if (m_timer) {
        m_timer->invalidate();
        m_timer->deleteLater();
    }
    m_timer = nullptr;
}

void TNPasswordEditPhoneCell::startTimer()
{
    stopTimer();
    m_timer = fd::RepeatingTimer::scheduled(kTickSeconds, [this] { updateMsg(); }, this);
    m_count = kCountdownSteps;
    updateMsg();
}

void TNPasswordEditPhoneCell::updateMsg()
{
    --m_count;
    tk::Button *button = m_sendCodeButton;
    button->setTitle(QStringLiteral("(%1)秒后重发").arg(m_count), tk::Button::Disabled);
    if (m_count > 1)
        return;
    stopTimer();
    button->setEnabled(true);
    button->setTitle(kPasswordEditPhoneCellSendTitle, tk::Button::Disabled);
    button->setTitle(kPasswordEditPhoneCellSendTitle, tk::Button::Normal);
}

#include "moc_TNPasswordEditPhoneCell.cpp"
