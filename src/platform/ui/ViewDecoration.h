#pragma once
// What a plain view draws behind its content: background colour, corner radius, border and hairlines along its
// edges. Shared by the toolkit's views (each is a different Qt widget class).
#include <QColor>
#include <QList>
#include <QRect>

class QPainter;
class QPainterPath;

namespace tk {

class ViewDecoration
{
public:
    enum class Edge { Top, Bottom, Left, Right };
    struct Line
    {
        Edge edge = Edge::Bottom;
        QColor color;
        qreal thickness = 0; // logical pixels; a hairline is 1 / screen scale
        int insetStart = 0;  // from the left (top) end
        int insetEnd = 0;    // from the right (bottom) end
    };

    QColor backgroundColor;           // invalid or transparent: nothing drawn
    qreal cornerRadius = 0;
    qreal borderWidth = 0;
    QColor borderColor = Qt::black;
    bool clipsToBounds = false;
    QList<Line> lines;

    // The outline within `rect` (rounded when there is a corner radius).
    QPainterPath shape(const QRect &rect) const;
    void paintBackground(QPainter &painter, const QRect &rect) const;
    // Border and lines go over the content.
    void paintForeground(QPainter &painter, const QRect &rect) const;
};

} // namespace tk
