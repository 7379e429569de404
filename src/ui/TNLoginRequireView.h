#pragma once
// The placeholder that asks for a login: "您未登录" and a "登 录" button that tells the delegate.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNLoginRequireViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNLoginRequireViewDelegate() = default;
    // A delegate that does not override it is told nothing.
    virtual void didRequireLogin() {}
};

class TNLoginRequireView : public tk::View
{
    Q_OBJECT
public:
    explicit TNLoginRequireView(const QRect &frame = {}, QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Button *loginButton() const { return m_loginButton; }

    TNLoginRequireViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNLoginRequireViewDelegate *delegate) { m_delegate = delegate; }

    void didTouchUpLoginButton(tk::Button *button);

private:
    tk::Label *m_titleLabel;
    tk::Button *m_loginButton;
    tk::WeakRef<TNLoginRequireViewDelegate> m_delegate;
};
