#include "model/TNDateTransformer.h"

#include "model/TNBaseBean.h"

#include <cmath>

QDateTime TNDateTransformer::dateFromNumber(double milliseconds)
{
    // Beyond +-8.64e15 ms (the range of an ECMAScript date) no calendar text is meaningful.
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > 8.64e15)
        return QDateTime();
    // Floor, so that a moment just before a second still shows that earlier second.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(milliseconds)));
}

QDateTime TNDateTransformer::dateFromString(const QString &text)
{
    return TNBaseBean::dateTimeFormatter().dateFromString(text);
}

QString TNDateTransformer::stringFromDate(const QDateTime &date)
{
    return TNBaseBean::dateTimeFormatter().stringFromDate(date);
}
