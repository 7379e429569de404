#pragma once
// Separator lines added to a view; each call returns the new line view.
#include <QColor>
#include <QWidget>

namespace tk {
class LineView;
class View;
} // namespace tk

namespace TNBottomLine {

// a plain view of the colour, empty geometry, added last; the caller lays it out
tk::View *addLine(QWidget *view, const QColor &color);
// a line along the bottom edge, full width, one device pixel thick (declared 1 / screen scale), kept in place
tk::LineView *addBottomLine(QWidget *view, const QColor &color);
// the same along the top edge
tk::LineView *addTopLine(QWidget *view, const QColor &color);
// a vertical line through the horizontal centre, full height, one device pixel wide
tk::LineView *addMiddleVerticalLine(QWidget *view, const QColor &color);

} // namespace TNBottomLine
