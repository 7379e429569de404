/*
 * Maps a valuation's level code to its shown grade text, and gives a fallback grade for an order
 * that has no valuation.
 */
#include "model/TNOrderValuation.h"

TN_MODEL_DEFINE(TNOrderValuation)

QString TNOrderValuation::levelName() const
{
    if (level() == QLatin1String("GOOD"))
        return QStringLiteral("好评");
    if (level() == QLatin1String("MIDDLE"))
        return QStringLiteral("中评");
    // Any other level, including an empty one or a lowercase "good", shows as the lowest grade.
    return QStringLiteral("差评");
}

QString TNOrderValuation::levelNameOf(const std::shared_ptr<TNOrderValuation> &valuation)
{
    return valuation ? valuation->levelName() : QStringLiteral("未评价");
}
