#include "orders/TNOrderListRow.h"

#include "model/TNJsonDocument.h"
#include "model/TNJsonText.h"

std::shared_ptr<TNOrderListRow> TNOrderListRow::initWithJson(const TNJsonValue &object)
{
    // Read once by the order model, so a row exists only for an order the model takes, with its id and status as
    // the model reads them; the model goes.
    const std::shared_ptr<TNOrderInfo> order = TNOrderInfo::initWithJson(object);
    if (!order)
        return nullptr;
    auto row = std::make_shared<TNOrderListRow>();
    row->m_id = order->id();
    row->m_id.squeeze();
    row->m_outerStatus = order->outer_status();
    row->m_json = TNJsonText::compact(object);
    return row;
}

std::shared_ptr<TNOrderInfo> TNOrderListRow::readOrder() const
{
    if (m_json.isEmpty())
        return nullptr;
    const std::shared_ptr<const TNJsonDocument> document = TNJsonDocument::parse(m_json);
    return document ? TNOrderInfo::initWithJson(document->root()) : nullptr;
}

std::shared_ptr<TNOrderInfo> TNOrderListRow::order() const
{
    if (std::shared_ptr<TNOrderInfo> held = m_order.lock())
        return held;
    std::shared_ptr<TNOrderInfo> made = readOrder();
    m_order = made;
    return made;
}
