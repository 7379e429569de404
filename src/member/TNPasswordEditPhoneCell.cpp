#include "member/TNPasswordEditPhoneCell.h"

#include <QGridLayout>

#include "app/TNAPICurrentUserManager.h"
#include "app/account/TNRegisterPhoneCell.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIUtils.h"
#include "util/TNPhoneMask.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNPasswordEditPhoneCell)

namespace {
const QString kPasswordEditPhoneCellPhone = QStringLiteral("phone");

bool isMobileNumber(const QString &text)
{
    return TNString::isValidWithRegex(text, TNRegisterPhoneCell::mobileNumberRule());
}
} // namespace

TNPasswordEditPhoneCell::TNPasswordEditPhoneCell(QWidget *parent)
    : TNPasswordEditBaseCell(parent)
{
    m_countdown = new TNCodeCountdown(contentView(), this);
    tk::Button *button = m_countdown->button();
    button->setTitleColor(Qt::white, tk::Button::Disabled); // white while it counts down, too
    button->addTarget(this, [this, button] { didTouchUpSendCodeButton(button); });
    titleLabel()->setText(QStringLiteral("手机号码"));
    valueTextField()->setObjectName(QStringLiteral("TNPasswordEditPhoneCellField"));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
    const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser();
    const QString phone = member ? member->phone() : QString();
    setPlaceHolder(phone.isEmpty() ? QStringLiteral("请输入手机号码") : TNPhoneMask::masked(phone));
    // The field ends 8 points before the button; the button ends 8 points before the row's right edge.
    if (auto *grid = qobject_cast<QGridLayout *>(contentView()->layout())) {
        grid->setColumnMinimumWidth(2, 8);
        grid->addWidget(button, 0, 3, Qt::AlignVCenter);
    }
}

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
            .failure = [this](RTAPIBaseManager *m) { m_countdown->failed(m); },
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

void TNPasswordEditPhoneCell::startTimer() { m_countdown->start(); }

void TNPasswordEditPhoneCell::updateMsg() { m_countdown->tick(); }

#include "moc_TNPasswordEditPhoneCell.cpp"
