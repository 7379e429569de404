/*
 * Keeps a view's look in a ViewDecoration and repaints from it whenever a setter changes it.
 * Corner radius and clipping also set a widget mask, rebuilt on each resize, so subviews are cut
 * to the rounded outline. Tags live in a dynamic property, so tagOf and viewWithTag work on any
 * QWidget, not only on Views. Alpha is handed on to ViewEffect.
 */
#include "platform/ui/View.h"

#include "platform/ui/Screen.h"
#include "platform/ui/ViewEffect.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVariant>

namespace tk {

namespace {
constexpr const char *kTagProperty = "tk_tag";
}

View::View(QWidget *parent) : QWidget(parent) {}

void View::setBackgroundColor(const QColor &color)
{
    m_decoration.backgroundColor = color;
    update();
}

void View::setCornerRadius(qreal radius)
{
    m_decoration.cornerRadius = radius;
    updateMask();
    update();
}

void View::setBorderWidth(qreal width)
{
    m_decoration.borderWidth = width;
    update();
}

void View::setBorderColor(const QColor &color)
{
    m_decoration.borderColor = color;
    update();
}

void View::setClipsToBounds(bool clips)
{
    m_decoration.clipsToBounds = clips;
    updateMask();
    update();
}

bool View::isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

void View::setUserInteractionEnabled(bool enabled) { setAttribute(Qt::WA_TransparentForMouseEvents, !enabled); }

void View::addLine(ViewDecoration::Edge edge, const QColor &color, qreal thickness, int insetStart, int insetEnd)
{
    ViewDecoration::Line line;
    line.edge = edge;
    line.color = color;
    // A thickness of zero or less, such as the default -1, falls back to one device pixel from
    // Screen::hairline().
    line.thickness = thickness > 0 ? thickness : Screen::hairline();
    line.insetStart = insetStart;
    line.insetEnd = insetEnd;
    m_decoration.lines.append(line);
    update();
}

void View::removeLines()
{
    m_decoration.lines.clear();
    update();
}

// A null widget, or one that was never tagged, answers 0 (toInt of an invalid QVariant). So a
// search for tag 0 matches the first untagged widget, usually root itself.
int View::tagOf(const QWidget *widget) { return widget ? widget->property(kTagProperty).toInt() : 0; }

void View::setTagOf(QWidget *widget, int tag)
{
    if (widget)
        widget->setProperty(kTagProperty, tag);
}

QWidget *View::viewWithTag(QWidget *root, int tag)
{
    if (!root)
        return nullptr;
    if (tagOf(root) == tag)
        return root;
    // children() also holds non-widget QObjects, which the cast skips. The search is depth first
    // in child order, so the first match in that order wins.
    for (QObject *child : root->children()) {
        if (auto *w = qobject_cast<QWidget *>(child)) {
            if (QWidget *found = viewWithTag(w, tag))
                return found;
        }
    }
    return nullptr;
}

void View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_decoration.paintBackground(painter, rect());
    m_decoration.paintForeground(painter, rect());
}

void View::resizeEvent(QResizeEvent *event)
{
    // The mask is built from rect(), so it has to be rebuilt after every size change.
    QWidget::resizeEvent(event);
    updateMask();
}

void View::updateMask()
{
    // A mask is set only when clipping is on and the radius is positive. The rounded shape becomes
    // an integer polygon, so the clipped edge is pixel-stepped. Otherwise any mask left over from
    // before is cleared.
    if (m_decoration.clipsToBounds && m_decoration.cornerRadius > 0)
        setMask(QRegion(m_decoration.shape(rect()).toFillPolygon().toPolygon()));
    else if (!mask().isEmpty())
        clearMask();
}

qreal View::alpha() const
{
    return ViewEffect::alpha(this);
}

void View::setAlpha(qreal alpha)
{
    ViewEffect::setAlpha(this, alpha);
}

} // namespace tk

#include "moc_View.cpp"
