#pragma once
// The one-button bar that order-flow and contact screens lay over their navigation toolbar.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNNextButtonViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNNextButtonViewDelegate() = default;
    // Optional.
    virtual void didTouchUpNextButton(tk::Button *button) { Q_UNUSED(button); }
};

class TNNextButtonView : public tk::View
{
    Q_OBJECT
public:
    // `frame` is usually the navigation controller's toolbar bounds.
    explicit TNNextButtonView(const QRect &frame = {}, QWidget *parent = nullptr);
    // The bar a screen lends its toolbar ("toolbarView"), answering `delegate`; `title` when given.
    static TNNextButtonView *make(TNNextButtonViewDelegate *delegate, const QString &title = {});

    tk::Button *nextButton() const { return m_nextButton; }

    QString buttonTitle() const { return m_buttonTitle; }
    void setButtonTitle(const QString &title);
    tk::Image buttonBackgroundImage() const { return m_buttonBackgroundImage; }
    void setButtonBackgroundImage(const tk::Image &image);

    TNNextButtonViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNNextButtonViewDelegate *delegate) { m_delegate = delegate; }

    void buttonTouchUp(tk::Button *button);

private:
    tk::Button *m_nextButton;
    QString m_buttonTitle;
    tk::Image m_buttonBackgroundImage;
    tk::WeakRef<TNNextButtonViewDelegate> m_delegate;
};
