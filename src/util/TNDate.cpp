/*
 * Wraps tn::DateFormatter for formatting and parsing, and shifts dates by whole days or hours
 * through addSeconds, which answers an invalid date for an invalid input.
 */
#include "util/TNDate.h"

#include "model/TNBaseBean.h"

namespace TNDate {

QString stringWithDateFormat(const QDateTime &date, const QString &pattern)
{
    return tn::DateFormatter{pattern}.stringFromDate(date);
}

QDateTime dateFromString(const QString &text, const QString &pattern)
{
    return tn::DateFormatter{pattern}.dateFromString(text);
}

// For days the bound is 100000000000 / 86400 * 1000 = 1157407000, so count * unit stays near 1e14
// seconds, far inside qint64.
static QDateTime addSeconds(const QDateTime &date, qint64 count, qint64 unit)
{
    // a shift beyond any calendar gives no date rather than an overflow
    if (!date.isValid() || count > 100000000000LL / unit * 1000 || count < -100000000000LL / unit * 1000)
        return QDateTime();
    return date.addSecs(count * unit);
}

QDateTime dateByAddingDay(const QDateTime &date, qint64 days)
{
    return addSeconds(date, days, 86400);
}

QDateTime dateByAddingHour(const QDateTime &date, qint64 hours)
{
    return addSeconds(date, hours, 3600);
}

} // namespace TNDate
