#pragma once
// The waybill list's status filter: "全部", "待付款", "待装货", "运输中", "已完成" in five equal columns on purple,
// the chosen one in yellow with an arrow under it that slides to a newly chosen button. Each button's tag is the
// outer-status flag the list sends as "status" (-1 for all). Tapping the chosen button again does nothing.
#include <QList>

#include "orders/TNOrderListFilterViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNOrderListFilterView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit TNOrderListFilterView(const QRect &frame = {}, QWidget *parent = nullptr);

    TNOrderListFilterViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNOrderListFilterViewDelegate *delegate) { m_delegate = delegate; }

    tk::Button *allButton() const { return m_buttons.at(0); }
    tk::Button *waitForPayButton() const { return m_buttons.at(1); }
    tk::Button *waitForLoadingButton() const { return m_buttons.at(2); }
    tk::Button *shippingButton() const { return m_buttons.at(3); }
    tk::Button *completeButton() const { return m_buttons.at(4); }
    // The five, left to right.
    const QList<tk::Button *> &buttons() const { return m_buttons; }
    tk::ImageView *curTypeImageView() const { return m_curTypeImageView; }
    tk::Button *selectedButton() const;

    void didTouchUpFilterButton(tk::Button *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeIndicator(bool slide);

    tk::WeakRef<TNOrderListFilterViewDelegate> m_delegate;
    QList<tk::Button *> m_buttons;
    tk::ImageView *m_curTypeImageView;
};
