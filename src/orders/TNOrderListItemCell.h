#pragma once
// One waybill in a list: a white card of three strips with the route (sender city → receiver city) and status,
// the first cargo item's picture, name, type, pieces and weight or volume with the freight, and the transit
// time with "立即付款" for an order waiting for payment. setOrderRow/setOrderInfo set every part, so a reused row
// shows nothing of an earlier order. Shown by the waybill list (its kept rows) and the waybill search (orders).
#include <memory>
#include <optional>

#include "model/TNOrderInfo.h"
#include "orders/TNOrderListItemCellDelegate.h"
#include "orders/TNOrderListRow.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNOrderListItemCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kGap = 8;
    static constexpr int kTopHeight = 36;
    static constexpr int kMiddleHeight = 80;
    static constexpr int kBottomHeight = 36;
    static constexpr int kPayTag = 128;
    // The row's height whatever it shows: the gap above the card, its three strips of fixed height and the
    // hairline under each. A list of these rows needs to measure none.
    static constexpr int kRowHeight = kGap + kTopHeight + kMiddleHeight + kBottomHeight + 3;

    explicit TNOrderListItemCell(QWidget *parent = nullptr);

    // A row of the waybill list: the cell keeps the row and shows what its JSON reads; the whole order is made when
    // asked (a tap on the pay button).
    void setOrderRow(const std::shared_ptr<const TNOrderListRow> &row);
    // An order already made (the search results): the cell keeps it.
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo);
    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo ? m_orderInfo : m_row ? m_row->order() : nullptr; }
    TNOrderListItemCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNOrderListItemCellDelegate *delegate) { m_delegate = delegate; }

    // "运费: %.2f" of the price in single precision; "时效: 待确认" below one hour, else "时效: %d小时".
    static QString priceText(const TNOrderInfo &order);
    static QString deadlineText(const TNOrderInfo &order);
    static QString priceText(std::optional<double> price);
    static QString deadlineText(qint64 hours);

    tk::View *containerView() const { return m_containerView; }
    tk::View *topView() const { return m_topView; }
    tk::View *middleView() const { return m_middleView; }
    tk::View *bottomView() const { return m_bottomView; }
    tk::Label *senderCityLabel() const { return m_senderCityLabel; }
    tk::Label *receiverCityLabel() const { return m_receiverCityLabel; }
    tk::Label *statusLabel() const { return m_statusLabel; }
    tk::ImageView *addressImageView() const { return m_addressImageView; }
    tk::ImageView *toIconImageView() const { return m_toIconImageView; }
    tk::Label *cargoNameLabel() const { return m_cargoNameLabel; }
    tk::Label *cargoTypeLabel() const { return m_cargoTypeLabel; }
    tk::Label *cargoNumberLabel() const { return m_cargoNumberLabel; }
    tk::Label *cargoQuantityLabel() const { return m_cargoQuantityLabel; }
    tk::Label *priceLabel() const { return m_priceLabel; }
    tk::ImageView *cargoImageView() const { return m_cargoImageView; }
    tk::Label *deadlineLabel() const { return m_deadlineLabel; }
    tk::Button *actionButton() const { return m_actionButton; }

private:
    void buildTop();
    void buildMiddle();
    void buildBottom();
    tk::Label *makeLabel(QWidget *parent, const QString &name);
    void didTouchUpActionButton();
    void fill(const TNOrderInfo &order);

    std::shared_ptr<const TNOrderListRow> m_row;
    std::shared_ptr<TNOrderInfo> m_orderInfo;
    tk::WeakRef<TNOrderListItemCellDelegate> m_delegate;
    tk::View *m_containerView = nullptr;
    tk::View *m_topView = nullptr;
    tk::View *m_middleView = nullptr;
    tk::View *m_bottomView = nullptr;
    tk::Label *m_senderCityLabel = nullptr;
    tk::Label *m_receiverCityLabel = nullptr;
    tk::Label *m_statusLabel = nullptr;
    tk::ImageView *m_addressImageView = nullptr;
    tk::ImageView *m_toIconImageView = nullptr;
    tk::Label *m_cargoNameLabel = nullptr;
    tk::Label *m_cargoTypeLabel = nullptr;
    tk::Label *m_cargoNumberLabel = nullptr;
    tk::Label *m_cargoQuantityLabel = nullptr;
    tk::Label *m_priceLabel = nullptr;
    tk::ImageView *m_cargoImageView = nullptr;
    tk::Label *m_deadlineLabel = nullptr;
    tk::Button *m_actionButton = nullptr;
};
