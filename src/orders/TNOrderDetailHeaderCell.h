#pragma once
// The first row of the order detail: the waybill number and the line's distance on a violet band, the route from
// the sender's city to the receiver's city, and four figures side by side: status, settlement type, promised
// transit time ("时效") and the whole hours since loading ("剩余时间", from fd::Clock's now when the row is filled).
#include <QDateTime>
#include <memory>

#include "model/TNOrderInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNOrderDetailHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 140;

    explicit TNOrderDetailHeaderCell(QWidget *parent = nullptr);

    // Fills every label from the order (a reused row keeps nothing of another order).
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo);
    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }

    // The texts the row shows for an order; `now` for the hours since loading.
    static QString orderNoText(const TNOrderInfo &order);
    static QString distanceText(const TNOrderInfo &order);
    static QString deadlineText(const TNOrderInfo &order);
    static QString surplusText(const TNOrderInfo &order, const QDateTime &now);

    tk::View *containerView() const { return m_containerView; }
    tk::View *topView() const { return m_topView; }
    tk::View *middleView() const { return m_middleView; }
    tk::View *bottomView() const { return m_bottomView; }
    tk::Label *orderNoLabel() const { return m_orderNoLabel; }
    tk::Label *orderDistanceLabel() const { return m_orderDistanceLabel; }
    tk::Label *senderCityLabel() const { return m_senderCityLabel; }
    tk::ImageView *toIconImageView() const { return m_toIconImageView; }
    tk::Label *receiverCityLabel() const { return m_receiverCityLabel; }
    tk::ImageView *addressIconImageView() const { return m_addressIconImageView; }
    tk::Label *statusLabel() const { return m_statusLabel; }
    tk::Label *statusTitleLabel() const { return m_statusTitleLabel; }
    tk::Label *payTypeLabel() const { return m_payTypeLabel; }
    tk::Label *payTypeTitleLabel() const { return m_payTypeTitleLabel; }
    tk::Label *deadlineLabel() const { return m_deadlineLabel; }
    tk::Label *deadlineTitleLabel() const { return m_deadlineTitleLabel; }
    tk::Label *surplusLabel() const { return m_surplusLabel; }
    tk::Label *surplusTitleLabel() const { return m_surplusTitleLabel; }

private:
    void initView();
    tk::Label *makeCityLabel(const QString &name);
    void addColumn(const QString &title, const QString &name, tk::Label **value, tk::Label **titleLabel);

    std::shared_ptr<TNOrderInfo> m_orderInfo;
    tk::View *m_containerView = nullptr;
    tk::View *m_topView = nullptr;
    tk::View *m_middleView = nullptr;
    tk::View *m_bottomView = nullptr;
    tk::Label *m_orderNoLabel = nullptr;
    tk::Label *m_orderDistanceLabel = nullptr;
    tk::Label *m_senderCityLabel = nullptr;
    tk::Label *m_receiverCityLabel = nullptr;
    tk::ImageView *m_toIconImageView = nullptr;
    tk::ImageView *m_addressIconImageView = nullptr;
    tk::Label *m_statusLabel = nullptr, *m_statusTitleLabel = nullptr, *m_payTypeLabel = nullptr,
              *m_payTypeTitleLabel = nullptr, *m_deadlineLabel = nullptr, *m_deadlineTitleLabel = nullptr,
              *m_surplusLabel = nullptr, *m_surplusTitleLabel = nullptr;
};
