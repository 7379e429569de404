#pragma once
// The "发送验证码" button of the registration and password-change rows with its countdown: after a code is sent
// it shows "(59)秒后重发" at once, one less each second, and is enabled again with "发送验证码" 58 seconds later. A
// refused or failed request enables it at once with the text for its kind. The row owns it.
#include <QObject>
#include <QPointer>

#include "platform/foundation/RepeatingTimer.h"
#include "platform/ui/Button.h"

class QWidget;
class RTAPIBaseManager;

class TNCodeCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 100;
    static constexpr int kButtonHeight = 30;
    static constexpr int kCountdownSteps = 60;
    static constexpr double kTickSeconds = 1.0;

    // Makes the button ("sendCodeButton", yellow, 100 x 30, white title) in `buttonParent`.
    TNCodeCountdown(QWidget *buttonParent, QObject *parent);
    ~TNCodeCountdown() override;

    tk::Button *button() const { return m_button; }
    // The running countdown; nullptr when none runs.
    fd::RepeatingTimer *timer() const { return m_timer; }
    int count() const { return m_count; }

    // Starts the countdown anew (a running one stops) and shows its first step.
    void start();
    // One step: the title counts down; at the end the button is enabled with its own title again.
    void tick();
    // The code request failed: the button is enabled and the failure said by its kind.
    void failed(RTAPIBaseManager *manager);

private:
    void stop();

    QPointer<tk::Button> m_button;
    QPointer<fd::RepeatingTimer> m_timer;
    int m_count = 0;
};
