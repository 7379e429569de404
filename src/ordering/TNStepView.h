#pragma once
// One step of the order flow's indicator: a round button with the step's icon, its title under it and, for the
// active step, an arrow at the bottom edge pointing at the screen below.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNStepView;

class TNStepViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNStepViewDelegate() = default;
    // Optional: the step's button was tapped.
    virtual void didTouchUpStepView(TNStepView *stepView) { Q_UNUSED(stepView); }
};

class TNStepView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 40;

    TNStepView(const QString &title, const tk::Image &image, QWidget *parent = nullptr);

    tk::Label *label() const { return m_label; }
    tk::ImageView *curStepImageView() const { return m_curStepImageView; }
    tk::Button *stepButton() const { return m_stepButton; }

    void setTitle(const QString &title);
    void setImage(const tk::Image &image);

    bool isActive() const { return m_active; }
    // Active: the arrow shows and the button is selected (its active background).
    void setActive(bool active);

    TNStepViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNStepViewDelegate *delegate) { m_delegate = delegate; }

    void didTouchUpStepButton();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    tk::Label *m_label = nullptr;
    tk::ImageView *m_curStepImageView = nullptr;
    tk::Button *m_stepButton = nullptr;
    bool m_active = false;
    tk::WeakRef<TNStepViewDelegate> m_delegate;
};
