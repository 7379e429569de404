#include "orders/TNOrderListRow.h"

#include <QSet>

#include "model/TNJsonDocument.h"
#include "model/TNJsonText.h"
#include "ui/TNCargoListItemCell.h"

namespace {

// A text as a row keeps it: no spare capacity (a text read from UTF-8 is allocated for its bytes).
QString exact(QString text)
{
    text.squeeze();
    return text;
}

// The one copy of a text that many rows show. The pool is the GUI thread's, where lists are read, and starts
// again when it grows past what a screen's worth of cities and statuses needs, so it cannot grow with the rows.
QString shared(const QString &text)
{
    constexpr qsizetype kMaxTexts = 4096;
    thread_local QSet<QString> pool;
    if (text.isEmpty())
        return text;
    if (const auto found = pool.constFind(text); found != pool.cend())
        return *found;
    if (pool.size() >= kMaxTexts)
        pool.clear();
    const QString kept = exact(text);
    pool.insert(kept);
    return kept;
}

} // namespace

std::shared_ptr<TNOrderListRow> TNOrderListRow::initWithJson(const TNJsonValue &object)
{
    // The row's texts come from the order model itself, so they read exactly as the order's; the model goes.
    const std::shared_ptr<TNOrderInfo> order = TNOrderInfo::initWithJson(object);
    if (!order)
        return nullptr;
    auto row = std::make_shared<TNOrderListRow>();
    row->take(*order);
    row->m_json = TNJsonText::compact(object);
    return row;
}

std::shared_ptr<TNOrderListRow> TNOrderListRow::of(const std::shared_ptr<TNOrderInfo> &order)
{
    auto row = std::make_shared<TNOrderListRow>();
    if (order)
        row->take(*order);
    else
        row->take(TNOrderInfo());
    row->m_order = order;
    return row;
}

void TNOrderListRow::take(const TNOrderInfo &source)
{
    // The lazy getters make their empty parts, as reading a row of an order always did.
    auto &order = const_cast<TNOrderInfo &>(source);
    const QList<std::shared_ptr<TNCargos>> &cargos = order.cargos();
    const std::shared_ptr<TNCargos> first = cargos.isEmpty() ? nullptr : cargos.first();
    const TNCargos none;
    const TNCargos &cargo = first ? *first : none;

    m_id = order.id();
    m_outerStatus = order.outer_status();
    m_statusName = shared(order.outer_status_name());
    m_senderCity = shared(order.sender() ? order.sender()->city() : QString());
    m_receiverCity = shared(order.receiver() ? order.receiver()->city() : QString());
    m_cargoName = exact(cargo.name());
    m_cargoType = shared(TNCargoListItemCell::typeText(cargo));
    m_cargoCount = shared(TNCargoListItemCell::countText(cargo));
    m_cargoQuantity = shared(TNCargoListItemCell::quantityText(cargo));
    const QVariantList pictures = order.cargo_img();
    m_picture = pictures.isEmpty() ? QString() : exact(pictures.first().toString());
    m_hasPrice = order.price().has_value();
    m_price = order.price().value_or(0);
    const std::shared_ptr<TNLogisticsInfo> logistics = order.logisticsInfo();
    m_hours = logistics ? logistics->expected_arrive_time() : 0;
}

std::shared_ptr<TNOrderInfo> TNOrderListRow::order() const
{
    if (std::shared_ptr<TNOrderInfo> held = m_order.lock())
        return held;
    if (m_json.isEmpty())
        return nullptr;
    const std::shared_ptr<const TNJsonDocument> document = TNJsonDocument::parse(m_json);
    std::shared_ptr<TNOrderInfo> made = document ? TNOrderInfo::initWithJson(document->root()) : nullptr;
    m_order = made;
    return made;
}
