/*
 * Stores a coordinate, title and subtitle through its setters and hands them back through the
 * MapAnnotation overrides; until set, it holds a default Coordinate2D and empty strings.
 */
#pragma once
// A plain annotation at a coordinate.
#include "platform/sdk/MapAnnotation.h"

namespace sdk {

class MapPointAnnotation : public MapAnnotation
{
public:
    Coordinate2D coordinate() const override { return m_coordinate; }
    void setCoordinate(const Coordinate2D &c) { m_coordinate = c; }
    QString title() const override { return m_title; }
    void setTitle(const QString &t) { m_title = t; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString &t) { m_subtitle = t; }

private:
    Coordinate2D m_coordinate;
    QString m_title, m_subtitle;
};

} // namespace sdk
