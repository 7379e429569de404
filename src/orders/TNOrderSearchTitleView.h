/*
 * Declares the header view and its fixed height, which the search controller also returns as the
 * history section's header height. The label and button are exposed for styling. The delegate is
 * kept through a tk::WeakRef and read back with get(), so a cleared reference makes the tap do
 * nothing.
 */
#pragma once
// The history's section header: "历史搜索" on the left, "清空历史搜索" (blue) on the right.
#include "orders/TNOrderSearchTitleViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNOrderSearchTitleView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit TNOrderSearchTitleView(QWidget *parent = nullptr);

    TNOrderSearchTitleViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNOrderSearchTitleViewDelegate *delegate) { m_delegate = delegate; }
    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Button *clearButton() const { return m_clearButton; }

private:
    tk::WeakRef<TNOrderSearchTitleViewDelegate> m_delegate;
    tk::Label *m_titleLabel;
    tk::Button *m_clearButton;
};
