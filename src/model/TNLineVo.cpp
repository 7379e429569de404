/*
 * Finds a line's offer by transport category and formats it as a price text.
 */
#include "model/TNLineVo.h"
#include "util/TNStringUtils.h"

TN_MODEL_DEFINE(TNLineVo)

std::shared_ptr<TNLineOffer> TNLineVo::offerOfTransportCategoryCode(qint64 code) const
{
    if (!offers())
        return nullptr;
    for (const auto &offer : *offers()) {
        // Null entries in the offers list are skipped.
        if (offer && offer->transportCategoryCode() == code)
            return offer;
    }
    return nullptr;
}

QString TNLineVo::priceDescOfTransportCategoryCode(qint64 code) const
{
    const auto offer = offerOfTransportCategoryCode(code);
    if (!offer)
        return QLatin1String("");
    // A missing price formats as 0.00; the value is rounded to float before fixed2 formats it.
    const float price = static_cast<float>(offer->price().value_or(0.0));
    return QStringLiteral("%1: %2/%3")
        .arg(offer->transportCategoryName(), TNStringUtils::fixed2(static_cast<double>(price)), offer->unit());
}
