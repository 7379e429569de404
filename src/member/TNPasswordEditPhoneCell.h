#pragma once
// The password screen's row "手机号码" with "发送验证码": the full number is always typed (the placeholder shows the
// member's phone masked, else "请输入手机号码"). The button checks the number, asks "msgCode/send4Register.do" for
// a code, then counts down as registration's does: "(59)秒后重发" right after the answer, one less each second,
// enabled again with "发送验证码" 58 seconds later. A refused or failed request enables it at once.
#include <QPointer>
#include <memory>

#include "app/account/TNAPIMsgCodeManager.h"
#include "member/TNPasswordEditBaseCell.h"
#include "net/TNCalls.h"
#include "ui/TNCodeCountdown.h"

class TNPasswordEditPhoneCell : public TNPasswordEditBaseCell
{
    Q_OBJECT
public:
    explicit TNPasswordEditPhoneCell(QWidget *parent = nullptr);

    tk::Button *sendCodeButton() const { return m_countdown->button(); }
    std::shared_ptr<TNAPIMsgCodeManager> msgCodeManager();
    // The running countdown; nullptr when none runs.
    fd::RepeatingTimer *timer() const { return m_countdown->timer(); }
    int count() const { return m_countdown->count(); }

    void didTouchUpSendCodeButton(tk::Button *button);
    void startTimer();
    void updateMsg();

private:
    TNCodeCountdown *m_countdown = nullptr;
    std::shared_ptr<TNAPIMsgCodeManager> m_msgCodeManager;
    // Last: cancels the pending request before anything else of the row goes.
    TNCalls m_calls;
};
