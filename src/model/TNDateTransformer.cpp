#include "model/TNDateTransformer.h"

#include "model/TNBaseBean.h"

#include <cmath>

QDateTime TNDateTransformer::dateFromNumber(double milliseconds)
{
    // Only four-digit years (1000-01-01 to 9999-12-30 UTC) can be written as text and read back.
    if (!std::isfinite(milliseconds) || milliseconds < -30610224000000.0 || milliseconds > 253402128000000.0)
        return QDateTime();
    // Floor, so that a moment just before a second still shows that earlier second.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(milliseconds)));
}

QDateTime TNDateTransformer::dateFromString(const QString &text)
{
    // "yyyy-MM-dd HH:mm:ss" read by hand: the general pattern parser costs more than a whole order's import
    if (text.size() != 19)
        return QDateTime();
    const QChar *c = text.constData();
    auto digits = [c](int from, int count, int &out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t u = c[i].unicode();
            if (u < u'0' || u > u'9')
                return false;
            out = out * 10 + (u - u'0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!digits(0, 4, year) || c[4] != u'-' || !digits(5, 2, month) || c[7] != u'-' || !digits(8, 2, day)
        || c[10] != u' ' || !digits(11, 2, hour) || c[13] != u':' || !digits(14, 2, minute) || c[16] != u':'
        || !digits(17, 2, second))
        return QDateTime();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    QDateTime moment(date, time);
    return moment.isValid() ? moment : QDateTime();
}

QString TNDateTransformer::stringFromDate(const QDateTime &date)
{
    return TNBaseBean::dateTimeFormatter().stringFromDate(date);
}
