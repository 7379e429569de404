/*
 * Declares the choice view as a fixed-height row whose control change is reported through a weakly
 * held delegate, with accessors for its two parts.
 */
#pragma once
// "货运保险" with the choice "购买保险" (selected when made) or "暂不购买"; a change is told to the delegate.
#include "ordering/TNCargoInsureSelectDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNCargoInsureSelectView : public tk::View
{
    Q_OBJECT
public:
    // Set as the fixed height in the constructor; layoutParts centres the control within it.
    static constexpr int kHeight = 60;

    explicit TNCargoInsureSelectView(QWidget *parent = nullptr);

    TNCargoInsureSelectDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoInsureSelectDelegate *delegate) { m_delegate = delegate; }

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::SegmentedControl *checkSegmentedControl() const { return m_checkSegmentedControl; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void valueChanged();
    void layoutParts();

    // Weak, so the view never owns its delegate and a destroyed one is simply not told.
    tk::WeakRef<TNCargoInsureSelectDelegate> m_delegate;
    tk::Label *m_titleLabel = nullptr;
    tk::SegmentedControl *m_checkSegmentedControl = nullptr;
};
