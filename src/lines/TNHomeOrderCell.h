#pragma once
// The home's row of "查询运价" (tag 1, the price query) and "电话下单" (tag 2, the phone order), side by side.
#include "lines/TNHomeOrderCellDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNHomeOrderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kQueryPriceTag = 1;
    static constexpr int kPhoneCallTag = 2;
    static constexpr int kSide = 8;
    static constexpr int kTop = 16;
    static constexpr int kButtonHeight = 36;

    explicit TNHomeOrderCell(QWidget *parent = nullptr);

    tk::Button *queryPriceButton() const { return m_queryPriceButton; }
    tk::Button *phoneCallButton() const { return m_phoneCallButton; }

    TNHomeOrderCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNHomeOrderCellDelegate *delegate) { m_delegate = delegate; }

    // Both buttons' action; tells them apart by tag.
    void buttonTouchUp(tk::Button *button);

protected:
    void initView();
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Button *button();
    void layoutButtons();

    tk::Button *m_queryPriceButton = nullptr;
    tk::Button *m_phoneCallButton = nullptr;
    tk::WeakRef<TNHomeOrderCellDelegate> m_delegate;
};
