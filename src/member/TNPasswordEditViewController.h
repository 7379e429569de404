#pragma once
// The password screen: "修改密码" from account security, "找回密码" from the login screen (the caller sets the title).
// Phone (with the SMS-code button), code and new password, then "保存": "member/editPassword.do" with the three
// values trimmed. Checked in this order, each refusal sending nothing: a complete mobile number
// ("请输入完整手机号码"), a code ("请输入手机验证码"), a password ("请输入新密码"). Success shows "修改成功",
// forgets the stored password, empties the cookie store (the old session must not log the member back in), posts
// "kEventLoginRequired" and returns to the root of the stack. A failure shows "网络未连接" without a network, else
// the answer's "desc", else "保存失败"; the form keeps what was typed.
#include <QStringList>
#include <memory>

#include "member/TNAPIPasswordEditManager.h"
#include "member/TNMemberFormViewController.h"

class TNPasswordEditViewController : public TNMemberFormViewController
{
    Q_OBJECT
public:
    explicit TNPasswordEditViewController(QObject *parent = nullptr);

    std::shared_ptr<TNAPIPasswordEditManager> passwordEditManager();

    // "phone", "password", "verifyCode" of the form, trimmed ("" for an empty field).
    QVariantMap params();
    // The checks in their order; a refusal shows its text.
    static bool checkParams(const QVariantMap &params);

    void didTouchUpSubmitButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configForm(tk::FormModel *form) override;

private:
    void changed();

    std::shared_ptr<TNAPIPasswordEditManager> m_passwordEditManager;
};
