#pragma once
// A thin separator line as a view of its own, for layouts: horizontal or vertical, with a declared thickness
// (one device pixel by default) drawn at least one logical pixel wide.
#include "platform/ui/View.h"

namespace tk {

class LineView : public View
{
    Q_OBJECT
public:
    explicit LineView(Qt::Orientation orientation = Qt::Horizontal, const QColor &color = QColor(0xE5E5E5),
                      qreal thickness = -1, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    QColor color() const { return backgroundColor(); }
    void setColor(const QColor &color) { setBackgroundColor(color); }
    // The declared thickness in logical pixels.
    qreal thickness() const { return m_thickness; }
    void setThickness(qreal thickness);

private:
    Qt::Orientation m_orientation;
    qreal m_thickness = 1;
};

} // namespace tk
