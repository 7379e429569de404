/*
 * Implements the unsigned quantity kind and the response's panel texts. It also provides the
 * numeric cuts that keep those texts defined for any stored value.
 */
#include "lines/TNLineSearchResponse.h"

TN_MODEL_DEFINE(TNLineSearchResponse)

#include <cmath>
#include <limits>

#include "util/TNNumberUtils.h"

bool tn::kind::UInt64::read(const QVariant &v, Stored &s)
{
    qint64 value = 0;
    // The value is read as a signed 64-bit number first, and any negative value refuses the
    // dictionary.
    if (!readInt64Value(v, value) || value < 0)
        return false;
    s = quint64(value);
    return true;
}

qint64 TNLineSearchResponse::truncatedToInt64(double value) { return TNNumberUtils::truncatedToInt64(value); }

quint64 TNLineSearchResponse::truncatedToUInt64(float value)
{
    // NaN and anything at or below zero give 0; for example, -3.5 gives 0.
    if (std::isnan(value) || value <= 0.0f)
        return 0;
    constexpr float kLimit = 18446744073709551616.0f; // 2^64, exact in float
    // Converting a float at or above 2^64 to quint64 is undefined, so such values clamp to the
    // largest quint64.
    if (value >= kLimit)
        return std::numeric_limits<quint64>::max();
    return quint64(value);
}

QString TNLineSearchResponse::timeDesc() const
{
    const auto carrier = logisticsCompanyLine();
    const qint64 up = carrier ? carrier->upLimit() : 0;
    const qint64 down = carrier ? carrier->downLimit() : 0;
    return QStringLiteral("时效: %1-%2天").arg(up).arg(down);
}

QString TNLineSearchResponse::distanceDesc() const
{
    const auto theLine = line();
    return QStringLiteral("距离: %1公里").arg(truncatedToInt64(theLine ? theLine->distance() : 0.0));
}

QString TNLineSearchResponse::amountDesc() const
{
    const auto offer = offerOfTransportCategoryCode(transportCategoryCode());
    if (!offer)
        return QLatin1String("");
    // An offer without a price counts as price 0, which gives "0".
    const float price = static_cast<float>(offer->price().value_or(0.0));
    // The product is taken in float, so quantities above 2^24 lose precision. Price 190 with
    // quantity 3 gives 570.0, shown as "570".
    const float amount = price * static_cast<float>(quantity());
    return QString::number(truncatedToUInt64(amount));
}
