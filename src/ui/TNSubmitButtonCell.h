#pragma once
// A row with one full-width button (and a spinner over it while its screen's request runs). Subclasses set the
// title; the login screen keeps the default "登录".
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNSubmitButtonCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNSubmitButtonCellDelegate() = default;
    // A delegate that does not override it is told nothing.
    virtual void didTouchUpSubmitButton(tk::Button *button) { Q_UNUSED(button); }
};

class TNSubmitButtonCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTop = 16;
    static constexpr int kSide = 20;
    static constexpr int kBottom = 8;
    static constexpr int kButtonHeight = 44;
    static constexpr int kCornerRadius = 5;

    TNSubmitButtonCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNSubmitButtonCell(QWidget *parent = nullptr) : TNSubmitButtonCell(Style::Default, QString(), parent) {}

    tk::ActivityIndicatorView *indicatorView() const { return m_indicatorView; }
    tk::Button *submitButton() const { return m_submitButton; }

    // Read while unset, it becomes "登录".
    QString submitTitle();
    // Kept and shown on the button at once (also while loading: the title then shows beside the spinner).
    void setSubmitTitle(const QString &submitTitle);

    // On: the spinner over the button and no title. Off: the spinner hides and the title comes back. The button
    // stays enabled either way.
    void setLoading(bool loading);

    TNSubmitButtonCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNSubmitButtonCellDelegate *delegate) { m_delegate = delegate; }

    // The button's action.
    void didTouchUpLoginButton(tk::Button *button);

private:
    tk::Button *m_submitButton;
    tk::ActivityIndicatorView *m_indicatorView;
    QString m_submitTitle;
    tk::WeakRef<TNSubmitButtonCellDelegate> m_delegate;
};
