#pragma once
// Dates formatted, parsed and shifted, in the device's locale and time zone.
#include <QDateTime>
#include <QString>

namespace TNDate {

// the date in the pattern; a null text for a missing date
QString stringWithDateFormat(const QDateTime &date, const QString &pattern);
// the text parsed with the pattern; invalid when it does not fit
QDateTime dateFromString(const QString &text, const QString &pattern);
// plus n * 86400 seconds (whole 24-hour days)
QDateTime dateByAddingDay(const QDateTime &date, qint64 days);
// plus n * 3600 seconds
QDateTime dateByAddingHour(const QDateTime &date, qint64 hours);

} // namespace TNDate
