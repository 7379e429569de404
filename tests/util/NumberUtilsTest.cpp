// Number conversions that hold their range: cuts of doubles and whole numbers read from typed text.
#include "util/TNNumberUtils.h"

#include <cmath>
#include <limits>

#include <QList>

#include <gtest/gtest.h>

namespace {
// The bounds that every out-of-range conversion below is expected to clamp to.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
} // namespace

// Truncation goes toward zero (12.9 gives 12, -12.9 gives -12) and NaN gives 0.
// 9223372036854775808.0 is 2^63, one past kMax, so it and everything above it, infinity included,
// clamp to kMax. -2^63 is exactly kMin, and anything lower clamps to it.
TEST(NumberUtils, TruncationHoldsTheRange)
{
    struct Case { double value; qint64 expected; };
    const QList<Case> cases{
        {12.9, 12}, {-12.9, -12}, {0.0, 0}, {std::nan(""), 0},
        {9223372036854775808.0, kMax}, {1e19, kMax}, {std::numeric_limits<double>::infinity(), kMax},
        {-9223372036854775808.0, kMin}, {-1e30, kMin}, {-std::numeric_limits<double>::infinity(), kMin},
        {9007199254740993.0, 9007199254740992}, // the nearest double, exactly
    };
    for (const Case &c : cases)
        EXPECT_EQ(TNNumberUtils::truncatedToInt64(c.value), c.expected) << c.value;
}

// leadingInteger skips leading spaces, takes an optional sign and the digits after it, and ignores
// the rest; leadingDigits gives the unsigned magnitude without the sign. Text with no digits gives
// 0. "-9223372036854775809" still fits quint64 as a magnitude, but its signed value clamps to
// kMin. "18446744073709551616" passes the quint64 maximum, so both results clamp.
TEST(NumberUtils, LeadingNumbersOfTypedText)
{
    struct Case { QString text; qint64 integer; quint64 digits; };
    const QList<Case> cases{
        {"12.5", 12, 12}, {"  7kg", 7, 7}, {"-3", -3, 3}, {"+4", 4, 4}, {"abc", 0, 0}, {"", 0, 0}, {"-", 0, 0},
        {"9223372036854775807", kMax, 9223372036854775807ULL},
        {"9223372036854775808", kMax, 9223372036854775808ULL},
        {"-9223372036854775808", kMin, 9223372036854775808ULL},
        {"-9223372036854775809", kMin, 9223372036854775809ULL},
        {"18446744073709551615", kMax, std::numeric_limits<quint64>::max()},
        {"18446744073709551616", kMax, std::numeric_limits<quint64>::max()},
        {"99999999999999999999", kMax, std::numeric_limits<quint64>::max()}, // twenty digits
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TNNumberUtils::leadingInteger(c.text), c.integer) << c.text.toStdString();
        EXPECT_EQ(TNNumberUtils::leadingDigits(c.text), c.digits) << c.text.toStdString();
    }
}
