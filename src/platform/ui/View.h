#pragma once
// A plain view: background colour, corner radius, border, clipping, a tag, and one-device-pixel lines along its
// edges. Other toolkit views keep the same decoration through ViewDecoration.
#include <QColor>
#include <QWidget>

#include "platform/ui/ViewDecoration.h"

namespace tk {

class View : public QWidget
{
    Q_OBJECT
public:
    explicit View(QWidget *parent = nullptr);

    QColor backgroundColor() const { return m_decoration.backgroundColor; }
    void setBackgroundColor(const QColor &color);
    qreal cornerRadius() const { return m_decoration.cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return m_decoration.borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_decoration.borderColor; }
    void setBorderColor(const QColor &color);
    // Clips the view (and its subviews) to its rounded outline.
    bool clipsToBounds() const { return m_decoration.clipsToBounds; }
    void setClipsToBounds(bool clips);

    // Transparency of the view's drawing, 0..1 (ViewEffect); taps still reach it.
    qreal alpha() const;
    void setAlpha(qreal alpha);

    int tag() const { return tagOf(this); }
    void setTag(int tag) { setTagOf(this, tag); }

    // Touches pass through to what is beneath when off.
    bool isUserInteractionEnabled() const;
    void setUserInteractionEnabled(bool enabled);

    // A line along an edge; the default thickness is one device pixel (Screen::hairline()).
    void addLine(ViewDecoration::Edge edge, const QColor &color, qreal thickness = -1, int insetStart = 0,
                 int insetEnd = 0);
    void removeLines();
    const QList<ViewDecoration::Line> &lines() const { return m_decoration.lines; }

    const ViewDecoration &decoration() const { return m_decoration; }

    // Tags of any widget (kept as a property so every toolkit view has one); 0 when unset.
    static int tagOf(const QWidget *widget);
    static void setTagOf(QWidget *widget, int tag);
    // The first widget with the tag in the subtree of `root` (root included), depth first.
    static QWidget *viewWithTag(QWidget *root, int tag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    ViewDecoration &decorationRef() { return m_decoration; }
    void updateMask();

private:
    ViewDecoration m_decoration;
};

} // namespace tk
