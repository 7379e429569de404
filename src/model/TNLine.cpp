/*
 * Copies a line, reverses it in place and builds its city search parameters, all through the
 * accessors declared by TN_LINE_PROPERTIES.
 */
#include "model/TNLine.h"

TN_MODEL_DEFINE(TNLine)

std::shared_ptr<TNLine> TNLine::copy() const
{
    return std::make_shared<TNLine>(*this);
}

void TNLine::exchange()
{
    // Snapshot first: the start fields are overwritten before the end fields are set, so reading
    // from this object would copy the new start back into the end.
    const auto was = copy();
    setId(QString());
    setStartAddressNo(QString());
    setEndAddressNo(QString());
    setStartProvince(was->endProvince());
    setStartCity(was->endCity());
    setEndProvince(was->startProvince());
    setEndCity(was->startCity());
    setStartLatitude(was->endLatitude());
    setStartLongitude(was->endLongitude());
    setEndLatitude(was->startLatitude());
    setEndLongitude(was->startLongitude());
}

QVariantMap TNLine::cityParam() const
{
    QVariantMap params;
    // isNull, not isEmpty: a city set to an empty string is still sent.
    if (!startCity().isNull())
        params.insert(QStringLiteral("startCity"), startCity());
    if (!endCity().isNull())
        params.insert(QStringLiteral("endCity"), endCity());
    return params;
}
