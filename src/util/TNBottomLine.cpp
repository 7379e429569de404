/*
 * Adds separator views to a widget: addLine makes a bare coloured view that the caller positions,
 * while the other three make a hairline tk::LineView and attach an EdgePin. The pin re-places the
 * line whenever the parent is resized or shown. Because the pin is a child of the line, it is
 * destroyed with the line.
 */
#include "util/TNBottomLine.h"

#include "platform/ui/LineView.h"
#include "platform/ui/Screen.h"

#include <QEvent>

namespace TNBottomLine {

namespace {

enum class Edge { Top, Bottom, MiddleVertical };

// Keeps a line on its edge of the parent as the parent resizes (what the constraints do on the phone).
class EdgePin : public QObject {
public:
    // The line must already have a parent widget, since the filter goes on that parent. place()
    // runs at once so the line has its final geometry before any resize arrives.
    EdgePin(tk::LineView *line, Edge edge) : QObject(line), m_line(line), m_edge(edge)
    {
        line->parentWidget()->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_line->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        // Returning false lets the parent still handle its own resize and show events.
        return false;
    }

private:
    void place()
    {
        const QWidget *parent = m_line->parentWidget();
        const int w = parent->width();
        const int h = parent->height();
        switch (m_edge) {
        case Edge::Bottom:
            m_line->setGeometry(0, h - m_line->height(), w, m_line->height());
            break;
        case Edge::Top:
            m_line->setGeometry(0, 0, w, m_line->height());
            break;
        case Edge::MiddleVertical:
            // Centred by integer halving: a 375-wide parent and a 1-wide line give x = 187.
            m_line->setGeometry((w - m_line->width()) / 2, 0, m_line->width(), h);
            break;
        }
        // Raised on each placement to bring it back above its siblings.
        m_line->raise();
    }

    tk::LineView *m_line;
    Edge m_edge;
};

tk::LineView *addPinnedLine(QWidget *view, const QColor &color, Edge edge)
{
    auto *line = new tk::LineView(edge == Edge::MiddleVertical ? Qt::Vertical : Qt::Horizontal, color,
                                  tk::Screen::hairline(), view);
    new EdgePin(line, edge);
    line->show();
    return line;
}

} // namespace

tk::View *addLine(QWidget *view, const QColor &color)
{
    auto *line = new tk::View(view);
    line->setBackgroundColor(color);
    // An empty rectangle gives it no visible area until the caller sets a frame.
    line->setGeometry(QRect());
    line->raise();
    line->show();
    return line;
}

tk::LineView *addBottomLine(QWidget *view, const QColor &color)
{
    return addPinnedLine(view, color, Edge::Bottom);
}

tk::LineView *addTopLine(QWidget *view, const QColor &color)
{
    return addPinnedLine(view, color, Edge::Top);
}

tk::LineView *addMiddleVerticalLine(QWidget *view, const QColor &color)
{
    return addPinnedLine(view, color, Edge::MiddleVertical);
}

} // namespace TNBottomLine
