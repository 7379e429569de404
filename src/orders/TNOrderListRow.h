#pragma once
// One waybill as the waybill list keeps it: what its row shows (route, status, the first cargo item's texts, the
// freight, the transit time, the first picture) and the order's own JSON, compact. A loaded page keeps no order
// model: the whole order, which the detail and the payment screen are handed and show without asking the
// service, is read again from that JSON when a row is opened or paid, and stays the same object while anyone
// holds it. Texts many rows share (cities, statuses, the cargo lines) are kept once.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "model/TNOrderInfo.h"

class TNJsonValue;

class TNOrderListRow
{
public:
    // The row of an order object of a page; nullptr when the order model refuses it (as TNOrderInfo::initWithJson).
    static std::shared_ptr<TNOrderListRow> initWithJson(const TNJsonValue &object);
    // The row of an order already made (the search results; an empty order for nullptr); order() is that order
    // while it is held.
    static std::shared_ptr<TNOrderListRow> of(const std::shared_ptr<TNOrderInfo> &order);

    const QString &id() const { return m_id; }
    qint64 outer_status() const { return m_outerStatus; }
    bool isWaitingForPayment() const { return m_outerStatus == TNOrderInfo::kOuterStatusWaitPay; }
    const QString &outerStatusName() const { return m_statusName; }
    const QString &senderCity() const { return m_senderCity; }
    const QString &receiverCity() const { return m_receiverCity; }
    const QString &cargoName() const { return m_cargoName; }
    const QString &cargoTypeText() const { return m_cargoType; }
    const QString &cargoCountText() const { return m_cargoCount; }
    const QString &cargoQuantityText() const { return m_cargoQuantity; }
    const QString &picture() const { return m_picture; }
    std::optional<double> price() const { return m_hasPrice ? std::optional<double>(m_price) : std::nullopt; }
    qint64 expectedHours() const { return m_hours; }

    // The whole order: the one still held by someone, else made again from the kept JSON.
    std::shared_ptr<TNOrderInfo> order() const;

private:
    void take(const TNOrderInfo &order);

    QString m_id;
    QString m_statusName;
    QString m_senderCity;
    QString m_receiverCity;
    QString m_cargoName;
    QString m_cargoType;
    QString m_cargoCount;
    QString m_cargoQuantity;
    QString m_picture;
    QByteArray m_json;
    double m_price = 0;
    qint64 m_hours = 0;
    qint64 m_outerStatus = 0;
    bool m_hasPrice = false;
    mutable std::weak_ptr<TNOrderInfo> m_order;
};
