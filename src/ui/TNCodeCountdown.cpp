/*
 * Drives the send-code button through a countdown with a repeating one-second timer. start
 * restarts the count at 60 and shows the first step at once, and each tick lowers the count and
 * retitles the disabled state. When the count reaches 1, the timer stops and the button is enabled
 * with its send title. failed re-enables the button and shows a message chosen by the error type.
 */
#include "ui/TNCodeCountdown.h"

#include "net/RTAPIBaseManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNCornerClip.h"
#include "ui/TNUIUtils.h"

namespace {
const QString kCodeCountdownSendTitle = QStringLiteral("发送验证码");
}

TNCodeCountdown::TNCodeCountdown(QWidget *buttonParent, QObject *parent)
    : QObject(parent), m_button(new tk::Button(tk::Button::Type::Custom, buttonParent))
{
    m_button->setObjectName(QStringLiteral("sendCodeButton"));
    m_button->setTitle(kCodeCountdownSendTitle, tk::Button::Normal);
    m_button->setTitle(kCodeCountdownSendTitle, tk::Button::Disabled);
    m_button->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    m_button->setTitleFont(tk::Font::system(14));
    m_button->setTitleColor(Qt::white);
    m_button->setFixedSize(kButtonWidth, kButtonHeight);
    m_button->setCornerRadius(5);
    TNCornerClip::apply(m_button, 5);
}

// Stopping here keeps a running timer from calling tick on a destroyed object.
TNCodeCountdown::~TNCodeCountdown() { stop(); }

void TNCodeCountdown::stop()
{
    if (m_timer) {
        m_timer->invalidate();
        // deleteLater lets the timer be removed safely even when stop runs from inside the timer's
        // own callback.
        m_timer->deleteLater();
    }
    m_timer = nullptr;
}

void TNCodeCountdown::start()
{
    stop();
    m_timer = fd::RepeatingTimer::scheduled(kTickSeconds, [this] { tick(); }, this);
    // The first tick lowers 60 to 59, so "(59)秒后重发" appears at once.
    m_count = kCountdownSteps;
    tick();
}

void TNCodeCountdown::tick()
{
    --m_count;
    if (!m_button)
        return;
    m_button->setTitle(QStringLiteral("(%1)秒后重发").arg(m_count), tk::Button::Disabled);
    // The ticks after the first show 58 down to 1, so the countdown ends 58 seconds after start.
    // The "(1)" title is replaced straight away.
    if (m_count > 1)
        return;
    stop();
    m_button->setEnabled(true);
    m_button->setTitle(kCodeCountdownSendTitle, tk::Button::Disabled);
    m_button->setTitle(kCodeCountdownSendTitle, tk::Button::Normal);
}

void TNCodeCountdown::failed(RTAPIBaseManager *manager)
{
    if (m_button)
        m_button->setEnabled(true);
    // Bad parameters and an unreachable network each get their own text, and any other error gets
    // the generic send failure.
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

#include "moc_TNCodeCountdown.cpp"
