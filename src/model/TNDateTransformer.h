#pragma once
// The three date conversions every model's date properties go through.
#include <QDateTime>
#include <QString>

class TNDateTransformer {
public:
    // the moment (milliseconds / 1000) seconds after 1970-01-01 00:00:00 UTC; invalid when out of range
    static QDateTime dateFromNumber(double milliseconds);
    // "yyyy-MM-dd HH:mm:ss" in the device's time zone; invalid for any other shape
    static QDateTime dateFromString(const QString &text);
    // the date as local "yyyy-MM-dd HH:mm:ss"
    static QString stringFromDate(const QDateTime &date);
};
