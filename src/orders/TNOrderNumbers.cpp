#include "orders/TNOrderNumbers.h"

#include <cmath>
#include <limits>

namespace TNOrderNumbers {

qint64 wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact in double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

QString hoursText(qint64 hours)
{
    return hours < 1 ? QStringLiteral("待确认") : QStringLiteral("%1小时").arg(hours);
}

} // namespace TNOrderNumbers
