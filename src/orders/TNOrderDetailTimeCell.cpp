/*
 * Lays out the detail's time row, with three stacked lines on the left and the freight box filling
 * the rest, and fills it from an order in setOrderInfo. The three texts come from static methods
 * that take only an order, so callers can read them without a cell. Each line prefers the actual
 * time over the expected one.
 */
#include "orders/TNOrderDetailTimeCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "platform/ui/LineView.h"
#include "util/TNBottomLine.h"
#include "util/TNDate.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNOrderDetailTimeCell)

namespace {
constexpr int kOrderDetailTimeCellMargin = 8;
// The minute-precision format is used for the placed, loaded and arrived times. Only the expected
// loading time is shown by day.
const QString kMinutes = QStringLiteral("yyyy-MM-dd HH:mm");
} // namespace

TNOrderDetailTimeCell::TNOrderDetailTimeCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // The row cannot be highlighted and opens nothing.
    setSelectionStyle(SelectionStyle::None);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kOrderDetailTimeCellMargin, kOrderDetailTimeCellMargin, kOrderDetailTimeCellMargin,
                            kOrderDetailTimeCellMargin);
    row->setSpacing(0);
    auto *times = new QVBoxLayout;
    times->setContentsMargins(0, 0, 0, 0);
    times->setSpacing(kOrderDetailTimeCellMargin);
    auto make = [this](const QString &name) {
        auto *label = new tk::Label(contentView());
        label->setObjectName(name);
        label->setFont(tk::Font::system(14));
        label->setTextColor(TNUIColors::titleGrey());
        // The times keep their whole text; the freight box takes the rest of the row.
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        return label;
    };
    m_orderTimeLabel = make(QStringLiteral("orderTimeLabel"));
    m_loadTimeLabel = make(QStringLiteral("loadTimeLabel"));
    m_arrivePromiseTimeLabel = make(QStringLiteral("arrivePromiseTimeLabel"));
    times->addWidget(m_orderTimeLabel);
    times->addWidget(m_loadTimeLabel);
    times->addWidget(m_arrivePromiseTimeLabel);
    m_priceView = new TNOrderPriceView(contentView());
    row->addLayout(times);
    // Stretch 1 gives the freight box all the width the three time labels do not claim.
    row->addWidget(m_priceView, 1);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

QString TNOrderDetailTimeCell::orderTimeText(const TNOrderInfo &order)
{
    // order_time is formatted to the minute after the "下单时间: " prefix, with no trimming, unlike
    // the other two lines.
    return QStringLiteral("下单时间: %1").arg(TNDate::stringWithDateFormat(order.order_time(), kMinutes));
}

QString TNOrderDetailTimeCell::loadTimeText(const TNOrderInfo &order)
{
    const auto &logistics = order.logisticsInfo();
    // A valid actual loading time wins. Otherwise the expected time is shown as a date only, under
    // a different prefix.
    if (logistics->actual_time().isValid())
        return QStringLiteral("装货时间: %1")
            .arg(TNStringUtils::trimToEmpty(TNDate::stringWithDateFormat(logistics->actual_time(), kMinutes)));
    return QStringLiteral("预期装货: %1")
        .arg(TNStringUtils::trimToEmpty(
            TNDate::stringWithDateFormat(logistics->expect_time(), QStringLiteral("yyyy-MM-dd"))));
}

QString TNOrderDetailTimeCell::arriveTimeText(const TNOrderInfo &order)
{
    const auto &logistics = order.logisticsInfo();
    // A valid real arrival time is shown as is. Only without one is the estimate computed below.
    if (logistics->real_arrive_time().isValid())
        return QStringLiteral("送达时间: %1")
            .arg(TNStringUtils::trimToEmpty(TNDate::stringWithDateFormat(logistics->real_arrive_time(), kMinutes)));
    // The estimate is the actual loading time plus expected_arrive_time hours. For example, loaded
    // at 10:00 with 48 promised hours reads as 10:00 two days later.
    const QDateTime expected = TNDate::dateByAddingHour(logistics->actual_time(), logistics->expected_arrive_time());
    return QStringLiteral("预计到达: %1")
        .arg(TNStringUtils::trimToEmpty(TNDate::stringWithDateFormat(expected, kMinutes)));
}

void TNOrderDetailTimeCell::setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    m_orderInfo = orderInfo;
    // A null order fills every line and the price from a default-constructed order. A reused cell
    // then shows those texts instead of the previous order's.
    const TNOrderInfo empty;
    const TNOrderInfo &order = orderInfo ? *orderInfo : empty;
    m_orderTimeLabel->setText(orderTimeText(order));
    m_loadTimeLabel->setText(loadTimeText(order));
    m_arrivePromiseTimeLabel->setText(arriveTimeText(order));
    // The price view gets the order's price as is; the box decides how an empty price looks.
    m_priceView->setPrice(order.price());
}

#include "moc_TNOrderDetailTimeCell.cpp"
