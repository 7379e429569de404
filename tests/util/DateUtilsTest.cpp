// Dates formatted, parsed and shifted in the device's time zone (Asia/Shanghai in tests).
#include "util/TNDate.h"

#include <gtest/gtest.h>

TEST(DateUtils, FormatAndParse)
{
    // Expected texts are eight hours ahead of this UTC instant, the offset of the zone the tests
    // run in, so 00:30 UTC formats as 08:30.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1456792200000LL); // 2016-03-01 00:30 UTC
    EXPECT_EQ(TNDate::stringWithDateFormat(moment, "yyyy-MM-dd HH:mm:ss"), "2016-03-01 08:30:00");
    EXPECT_EQ(TNDate::stringWithDateFormat(moment, "yyyy-MM-dd HH:mm"), "2016-03-01 08:30");
    EXPECT_EQ(TNDate::stringWithDateFormat(moment, "yyyy-MM-dd"), "2016-03-01");
    // An invalid date formats to null text, not merely to empty text.
    EXPECT_TRUE(TNDate::stringWithDateFormat(QDateTime(), "yyyy-MM-dd").isNull());
    EXPECT_EQ(TNDate::dateFromString("2016-03-01 08:30:00", "yyyy-MM-dd HH:mm:ss"), moment);
    // Text that covers only part of the pattern does not parse to a partial date such as midnight;
    // it gives an invalid one.
    EXPECT_FALSE(TNDate::dateFromString("2016-03-01", "yyyy-MM-dd HH:mm:ss").isValid());
}

TEST(DateUtils, ShiftsByWholeDaysAndHours)
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1456792200000LL);
    // Shifts are checked as exact millisecond offsets: one day is 86,400,000 ms and one hour
    // 3,600,000 ms, so ten years of days still land on the same clock time.
    EXPECT_EQ(TNDate::dateByAddingDay(moment, -1).toMSecsSinceEpoch(), 1456792200000LL - 86400000LL);
    EXPECT_EQ(TNDate::dateByAddingDay(moment, 3650).toMSecsSinceEpoch(), 1456792200000LL + 3650LL * 86400000LL);
    EXPECT_EQ(TNDate::dateByAddingHour(moment, 48).toMSecsSinceEpoch(), 1456792200000LL + 48LL * 3600000LL);
    EXPECT_FALSE(TNDate::dateByAddingDay(QDateTime(), 1).isValid());
    // The largest qint64 in hours overflows the millisecond count, and the helper must answer with
    // an invalid date, not a wrapped one.
    EXPECT_FALSE(TNDate::dateByAddingHour(moment, std::numeric_limits<qint64>::max()).isValid());
}
