/*
 * Runs the send-code flow of the mobile row. A tap checks the typed number, disables the button
 * and starts the lazily made code manager, for which this row is parameter source, validator and
 * delegate at once. The row supplies the phone, checks it again before sending, leaves answer
 * checks to the shared default validator, and passes the outcome to TNCodeCountdown: start on
 * success, failed() on failure.
 */
#include "app/account/TNRegisterPhoneCell.h"

#include "net/TNDefaultAPIManagerValidator.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIUtils.h"
#include "util/TNString.h"

TK_REGISTER_CLASS(TNRegisterPhoneCell)

QString TNRegisterPhoneCell::mobileNumberRule()
{
    // Eleven digits in all: "13812345678" matches, a 13 prefix then 12345678, while "12812345678"
    // fails because 12 is no listed prefix.
    return QStringLiteral("^(((13[0-9]{1})|(15[0-9]{1})|(14[0-9]{1})|(17[0-9]{1})|(18[0-9]{1}))+\\d{8})$");
}

TNRegisterPhoneCell::TNRegisterPhoneCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNLoginBaseCell(style, reuseIdentifier, parent)
{
    m_countdown = new TNCodeCountdown(containerView(), this);
    tk::Button *button = m_countdown->button();
    // The button is captured so the handler gets the very button that was tapped.
    button->addTarget(this, [this, button] { didTouchUpSendCodeButton(button); });
    setPlaceHolder(QStringLiteral("手机号码"));
    valueTextField()->setLeftImg(tk::Image::named(QStringLiteral("icon_input_phone.png")));
    valueTextField()->setKeyboardType(tk::TextField::KeyboardType::PhonePad);
    // Field from 8 points in to 8 points before the button; the button on the container's right edge.
    fieldRow()->setContentsMargins(kFieldInset, 0, 0, 0);
    fieldRow()->addSpacing(kFieldInset);
    fieldRow()->addWidget(sendCodeButton(), 0, Qt::AlignVCenter);
}

TNRegisterPhoneCell::~TNRegisterPhoneCell()
{
    // Requests still under way are cancelled before the row, their parameter source and delegate,
    // goes away.
    if (m_msgCodeManager)
        m_msgCodeManager->cancelAllRequests();
}

tk::Button *TNRegisterPhoneCell::sendCodeButton() { return m_countdown->button(); }

std::shared_ptr<TNAPIMsgCodeManager> TNRegisterPhoneCell::msgCodeManager()
{
    if (!m_msgCodeManager) {
        m_msgCodeManager = std::make_shared<TNAPIMsgCodeManager>();
        // Parameters, their check and the answers all come back to this row.
        m_msgCodeManager->setParamSource(this);
        m_msgCodeManager->setDelegate(this);
        m_msgCodeManager->setValidator(this);
    }
    return m_msgCodeManager;
}

TNInputDoneAccessoryView *TNRegisterPhoneCell::doneAccessoryView()
{
    if (!m_doneAccessoryView) {
        m_doneAccessoryView = new TNInputDoneAccessoryView(this);
        m_doneAccessoryView->setDelegate(this);
    }
    return m_doneAccessoryView;
}

void TNRegisterPhoneCell::didTouchUpSendCodeButton(tk::Button *button)
{
    if (!TNString::isValidWithRegex(valueTextField()->text(), mobileNumberRule())) {
        TNUIUtils::showErrorMsg(QStringLiteral("请输入正确手机号码"));
        return;
    }
    // Disabled before sending, so a second tap cannot start another request while one is under
    // way.
    if (button)
        button->setEnabled(false);
    msgCodeManager()->loadData();
}

QVariantMap TNRegisterPhoneCell::paramsForApi(RTAPIBaseManager *)
{
    const QString text = valueTextField()->text();
    // An empty field yields no parameters at all, which isCorrectWithParamsData then refuses.
    if (TNString::isEmpty(text))
        return {};
    return QVariantMap{{QStringLiteral("phone"), text}};
}

bool TNRegisterPhoneCell::isCorrectWithParamsData(RTAPIBaseManager *, const QVariantMap &params)
{
    // Checked again here, since the field may change between the tap and the request.
    if (params.isEmpty())
        return false;
    return TNString::isValidWithRegex(params.value(QStringLiteral("phone")).toString(), mobileNumberRule());
}

bool TNRegisterPhoneCell::isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data)
{
    // Answers are judged exactly as the shared default validator judges them.
    return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(manager, data);
}

bool TNRegisterPhoneCell::isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer)
{
    return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackJson(manager, answer);
}

// A sent code starts the countdown on the button.
void TNRegisterPhoneCell::managerCallAPIDidSuccess(RTAPIBaseManager *) { startTimer(); }

// The countdown decides what the button shows after a failed request.
void TNRegisterPhoneCell::managerCallAPIDidFailed(RTAPIBaseManager *manager) { m_countdown->failed(manager); }

void TNRegisterPhoneCell::startTimer() { m_countdown->start(); }

void TNRegisterPhoneCell::updateMsg() { m_countdown->tick(); }

void TNRegisterPhoneCell::didTouchUpCancelButton(tk::BarButtonItem *) { valueTextField()->resignFirstResponder(); }
void TNRegisterPhoneCell::didTouchUpDoneButton(tk::BarButtonItem *) { valueTextField()->resignFirstResponder(); }

#include "moc_TNRegisterPhoneCell.cpp"
