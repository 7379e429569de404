/*
 * Defines the track point model and its three display strings, each made by filling the point's
 * fields into a fixed pattern.
 */
#include "model/TNOrderTrackPoint.h"

#include "util/TNStringUtils.h"

TN_MODEL_DEFINE(TNOrderTrackPoint)

QString TNOrderTrackPoint::addressFormatted() const
{
    // Each part is trimmed before joining, so province " Hubei " with no city gives "Hubei " and
    // keeps the separating space.
    return QStringLiteral("%1 %2").arg(TNStringUtils::trimToEmpty(province()), TNStringUtils::trimToEmpty(city()));
}

QString TNOrderTrackPoint::recordTimeDesc() const
{
    return dateTimeFormatter().stringFromDate(recordTime());
}

QString TNOrderTrackPoint::contentDesc() const
{
    // a missing part shows empty
    return QStringLiteral("[%1] %2").arg(type(), content());
}
