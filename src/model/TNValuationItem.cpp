/*
 * Defines the valuation item model and converts a star count to its grade text.
 */
#include "model/TNValuationItem.h"

TN_MODEL_DEFINE(TNValuationItem)

QString TNValuationItem::gradeOfStars(qint64 stars)
{
    if (stars >= 4)
        return QStringLiteral("好评");
    if (stars == 3)
        return QStringLiteral("中评");
    // Counts of 2 or less fall here, including 0 and negative values.
    return QStringLiteral("差评");
}
