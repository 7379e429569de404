/*
 * Declares the login screen's bottom row together with the delegate it reports button taps to. The
 * delegate type derives virtually from fd::WeakTarget, and the row holds it in a tk::WeakRef. Both
 * delegate methods do nothing unless overridden.
 */
#pragma once
// The last row of the login screen: "注册帐户" at the left and "找回密码" at the right.
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNLoginRegisterCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNLoginRegisterCellDelegate() = default;
    // Both optional.
    virtual void didTouchUpRegisterButton(tk::Button *button) { Q_UNUSED(button); }
    virtual void didTouchUpFindPasswordButton(tk::Button *button) { Q_UNUSED(button); }
};

class TNLoginRegisterCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kSideInset = 20;

    explicit TNLoginRegisterCell(QWidget *parent = nullptr);

    tk::Button *regButton() const { return m_regButton; }
    tk::Button *findPasswdButton() const { return m_findPasswdButton; }

    TNLoginRegisterCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNLoginRegisterCellDelegate *delegate) { m_delegate = delegate; }

private:
    tk::Button *m_regButton;
    tk::Button *m_findPasswdButton;
    // The delegate is held, not owned; each tap reads it through get() and skips the call when the
    // result is null.
    tk::WeakRef<TNLoginRegisterCellDelegate> m_delegate;
};
