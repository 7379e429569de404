/*
 * Converts doubles and the leading digits of texts to 64-bit integers, saturating at the type's
 * ends. Both text parsers share digitsStart to skip blanks and one sign, and they stop at the
 * first character that is not an ASCII digit.
 */
#include "util/TNNumberUtils.h"

#include <cmath>
#include <limits>

namespace {
// Index of the first digit after blanks and one sign; `negative` tells the sign.
int digitsStart(const QString &text, bool &negative)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    return i;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
} // namespace

qint64 TNNumberUtils::truncatedToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact in double; anything at or beyond it would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    // -2^63 itself is not below the limit and casts exactly to the minimum.
    if (value < -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

qint64 TNNumberUtils::leadingInteger(const QString &text)
{
    bool negative = false;
    int i = digitsStart(text, negative);
    // Accumulated as a negative number, which reaches the 64-bit minimum.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < text.size() && isDigit(text.at(i)); ++i) {
        const int digit = text.at(i).unicode() - '0';
        // Integer division rounds toward zero. With digit 9 the bound is -922337203685477579, so a
        // value of -922337203685477580 stops here; with digit 8 it passes and lands exactly on the
        // minimum.
        if (value < (kMin + digit) / 10)
            return negative ? kMin : std::numeric_limits<qint64>::max();
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // An unsigned "9223372036854775808" accumulates to the minimum, whose negation would overflow,
    // so it gives the maximum.
    return value == kMin ? std::numeric_limits<qint64>::max() : -value;
}

quint64 TNNumberUtils::leadingDigits(const QString &text)
{
    bool negative = false;
    int i = digitsStart(text, negative);
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    quint64 value = 0;
    for (; i < text.size() && isDigit(text.at(i)); ++i) {
        const unsigned digit = text.at(i).unicode() - '0';
        if (value > (kMax - digit) / 10)
            return kMax;
        value = value * 10 + digit;
    }
    return value;
}
