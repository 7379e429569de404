#pragma once
// One waybill as the waybill list keeps it: the order's own JSON, compact, with its id (the list's key) and outer
// status. A loaded page keeps no order model and no row texts: a row's texts are read from that JSON when a cell
// is configured for it, and the whole order, which the detail and the payment screen are handed and show without
// asking the service, is read again from it when a row is opened or paid, and stays the same object while anyone
// holds it. So what the list holds per order is about its JSON.
#include <QByteArray>
#include <QString>
#include <memory>

#include "model/TNOrderInfo.h"

class TNJsonValue;

class TNOrderListRow
{
public:
    // The row of an order object of a page; nullptr when the order model refuses it (as TNOrderInfo::initWithJson).
    static std::shared_ptr<TNOrderListRow> initWithJson(const TNJsonValue &object);

    const QString &id() const { return m_id; }
    qint64 outer_status() const { return m_outerStatus; }
    bool isWaitingForPayment() const { return m_outerStatus == TNOrderInfo::kOuterStatusWaitPay; }

    // The whole order: the one still held by someone, else made again from the kept JSON.
    std::shared_ptr<TNOrderInfo> order() const;
    // A new order read from the kept JSON and shared with no one (what the row shows, as the page gave it, even
    // while a screen holds and changes order()); nullptr when there is none.
    std::shared_ptr<TNOrderInfo> readOrder() const;

private:
    QString m_id;
    QByteArray m_json;
    qint64 m_outerStatus = 0;
    mutable std::weak_ptr<TNOrderInfo> m_order;
};
