#pragma once
// The result of a line search: the line, its offers and carrier line, and the quantity and category the user
// entered, from which it makes the texts of the result panel and the estimated amount.
#include "model/TNLineVo.h"

namespace tn::kind {
// unsigned 64-bit primitive: always written; a negative number refuses the dictionary
struct UInt64 {
    using Stored = quint64;
    using Arg = quint64;
    static const KindOps &ops() { return kindOps<UInt64>; }
    static quint64 get(const Stored &s) { return s; }
    static bool read(const QVariant &v, Stored &s);
    static bool readJson(const TNJsonValue &v, Stored &s) { return read(v.toScalarVariant(), s); }
    static void write(const Stored &s, QVariantMap &out, const QString &key) { out.insert(key, s); }
};
} // namespace tn::kind

#define TN_LINE_SEARCH_RESPONSE_PROPERTIES(P)                                              \
    /* kind     property               setter                    JSON key */              \
    P(UInt64,   quantity,              setQuantity,              "quantity")              \
    P(Int64,    transportCategoryCode, setTransportCategoryCode, "transportCategoryCode")

class TNLineSearchResponse : public TNLineVo {
    TN_MODEL(TNLineSearchResponse, TNLineVo, TN_LINE_SEARCH_RESPONSE_PROPERTIES)
public:
    // "时效: <upLimit>-<downLimit>天"; 0 for both without a carrier line
    QString timeDesc() const;
    // "距离: <distance cut toward zero>公里"; 0 without a line
    QString distanceDesc() const;
    // The estimate: the offer's price of the chosen category times the quantity, both in single precision, cut
    // toward zero to a whole number (negative or not a number: 0; beyond range: the largest value); "" without
    // such an offer.
    QString amountDesc() const;

    // The cuts the texts use, defined for every input.
    static qint64 truncatedToInt64(double value);
    static quint64 truncatedToUInt64(float value);
};
