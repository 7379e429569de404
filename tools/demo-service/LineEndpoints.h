#pragma once
// Endpoints of the freight lines: the line between two cities and the cargo-type tree. Also callable directly.
#include <QList>
#include <QVariantMap>

#include "DemoService.h"

namespace demo::lines {

// "line/search.do": the line of the seed pair "startCity" → "endCity" (either direction) with its heavy and
// light offers and carrier line; a pair without a line answers success without "data".
Answer search(const Call &call);
// "cargoType/queryAllCargoType.do": a three-level tree of cargo categories as a flat list with parent ids.
Answer queryAllCargoType(const Call &call);

// Every seeded line result ({"line", "offers", "logisticsCompanyLine"}), one per pair in its listed direction:
// the hot lines of the home come from the same pairs.
QList<QVariantMap> seedLines();

// The line result of a line id that the search answers (either direction); empty for an unknown id.
QVariantMap lineById(const QString &id);

// The line result the search answers for two cities; empty when there is no line between them.
QVariantMap lineBetween(const QString &start, const QString &end);

} // namespace demo::lines
