#pragma once
// Conversions of typed and received numbers that stay defined for every input: a value beyond the target's range
// becomes the range's end instead of wrapping or being undefined.
#include <QString>
#include <QtGlobal>

class TNNumberUtils {
public:
    // Cut toward zero; NaN gives 0, anything at or beyond ±2^63 the largest or smallest value.
    static qint64 truncatedToInt64(double value);
    // The whole number at the start of a text (leading blanks, an optional sign, then digits): "12.5" gives 12,
    // "abc" 0; more digits than fit give the largest (or smallest) value.
    static qint64 leadingInteger(const QString &text);
    // As leadingInteger(), without the sign: "-3" gives 3; more digits than fit give the largest value.
    static quint64 leadingDigits(const QString &text);
};
