/*
 * Fills an order card for the valuation list: the shared card shows the order, the foot line its
 * date, and the mark label the grade text in a colour taken from the valuation's level. Each
 * setOrderInfo call rewrites all three, even for a null order.
 */
#include "member/TNValuationListItemCell.h"

#include "platform/ui/ClassRegistry.h"
#include "util/TNColor.h"
#include "util/TNDate.h"

TK_REGISTER_CLASS(TNValuationListItemCell)

TNValuationListItemCell::TNValuationListItemCell(QWidget *parent)
    : TNOrderCardCell({.icon = QStringLiteral("rated_thumb_icon.png"),
                       .markName = QStringLiteral("valuationLabel"),
                       .markColor = gradeColor(nullptr),
                       .footName = QStringLiteral("createTimeLabel")},
                      parent)
{
}

QColor TNValuationListItemCell::gradeColor(const std::shared_ptr<TNOrderValuation> &valuation)
{
    // No valuation means the order is not yet rated. The constructor also uses this colour as the
    // mark's starting colour.
    if (!valuation)
        return TNColor::colorWithRGB(0x008EFF);
    if (valuation->level() == QLatin1String("GOOD"))
        return TNColor::colorWithRGB(0x00A723);
    if (valuation->level() == QLatin1String("MIDDLE"))
        return TNColor::colorWithRGB(0xFF9801);
    // Any level other than "GOOD" or "MIDDLE", including an empty one, gets red.
    return TNColor::colorWithRGB(0xFD2100);
}

void TNValuationListItemCell::setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    m_orderInfo = orderInfo;
    showOrder(orderInfo.get());
    createTimeLabel()->setText(
        orderInfo ? TNDate::stringWithDateFormat(orderInfo->order_time(), QStringLiteral("yyyy-MM-dd")) : QString());
    const std::shared_ptr<TNOrderValuation> valuation = orderInfo ? orderInfo->valuation() : nullptr;
    valuationLabel()->setText(TNOrderValuation::levelNameOf(valuation));
    valuationLabel()->setTextColor(gradeColor(valuation));
}

#include "moc_TNValuationListItemCell.cpp"
