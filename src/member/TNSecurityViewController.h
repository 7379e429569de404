#pragma once
// "帐户安全": the way to the password change ("修改密码"), the member's bound phone (masked) and "退出登录". The
// logout calls no server: it forgets the stored password (the account stays), empties the cookie store, posts
// "kEventLoginRequired" (the login screen comes up and the login state clears) and returns to the menu.
#include <QStringList>

#include "member/TNMemberFormViewController.h"

class TNSecurityViewController : public TNMemberFormViewController
{
    Q_OBJECT
public:
    explicit TNSecurityViewController(QObject *parent = nullptr);

    // "登录密码" opens the password change.
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    // The logout.
    void didTouchUpSubmitButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
};
