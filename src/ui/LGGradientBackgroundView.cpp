/*
 * Paints a two-colour linear gradient behind the view's children by one of three methods. Method 0
 * makes a child GradientLayer in layoutSubviews, which runs from resizeEvent, and the layer paints
 * itself. Methods 1 and 2 have paintEvent draw an image that renderForMethod builds at the current
 * size. Points are unit coordinates scaled by the painted size, and each setter calls update().
 */
#include "ui/LGGradientBackgroundView.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainter>
#include <QResizeEvent>
#include <QTransform>

namespace {
// What the layer of method 0 paints: the gradient between its points, padded beyond them.
class GradientLayer : public QWidget
{
public:
    GradientLayer(const QPointF &p0, const QPointF &p1, const QColor &c0, const QColor &c1, QWidget *parent)
        : QWidget(parent), m_p0(p0), m_p1(p1), m_c0(c0), m_c1(c1)
    {
        // Mouse events pass through the layer, so covering the whole view with it does not take
        // input from the view.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("gradientLayer"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The points are scaled at each paint, so the gradient follows the layer's size; the
        // default pad spread extends the end colours past both points.
        QLinearGradient gradient(QPointF(width() * m_p0.x(), height() * m_p0.y()),
                                 QPointF(width() * m_p1.x(), height() * m_p1.y()));
        gradient.setColorAt(0, m_c0);
        gradient.setColorAt(1, m_c1);
        painter.fillRect(rect(), gradient);
    }

private:
    QPointF m_p0, m_p1;
    QColor m_c0, m_c1;
};
} // namespace

LGGradientBackgroundView::LGGradientBackgroundView(QWidget *parent) : tk::View(parent) {}

void LGGradientBackgroundView::setImplementMethod(int method)
{
    m_implementMethod = method;
    update();
}

void LGGradientBackgroundView::setInputPoint0(const QPointF &point)
{
    m_inputPoint0 = point;
    update();
}

void LGGradientBackgroundView::setInputPoint1(const QPointF &point)
{
    m_inputPoint1 = point;
    update();
}

void LGGradientBackgroundView::setInputColor0(const QColor &color)
{
    m_inputColor0 = color;
    update();
}

void LGGradientBackgroundView::setInputColor1(const QColor &color)
{
    m_inputColor1 = color;
    update();
}

void LGGradientBackgroundView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutSubviews();
}

void LGGradientBackgroundView::layoutSubviews()
{
    // Only method 0 needs layout, and nothing is redone while the bounds equal those of the last
    // run.
    if (m_implementMethod != LayerMethod || rect() == m_lastBounds)
        return;
    m_lastBounds = rect();
    if (!m_gradientLayer) {
        auto *layer = new GradientLayer(m_inputPoint0, m_inputPoint1, m_inputColor0, m_inputColor1, this);
        // Lowered below the view's other children so they stay on top of the gradient.
        layer->lower();
        layer->show();
        m_gradientLayer = layer;
    }
    m_gradientLayer->setGeometry(rect());
}

QImage LGGradientBackgroundView::renderForMethod(int method, const QSize &size) const
{
    // Starts transparent, so unpainted parts show what lies beneath; an empty size or an unknown
    // method returns it blank.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size.isEmpty())
        return image;
    const qreal w = size.width(), h = size.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (method == DrawMethod) {
        const QPointF start(w * m_inputPoint0.x(), h * m_inputPoint0.y());
        const QPointF end(w * m_inputPoint1.x(), h * m_inputPoint1.y());
        const QLineF axis(start, end);
        // Equal points give no direction, so nothing is painted.
        if (axis.length() <= 0)
            return image;
        QLinearGradient gradient(start, end);
        gradient.setColorAt(0, m_inputColor0);
        gradient.setColorAt(1, m_inputColor1);
        // Not extended beyond its ends: paint only the band between the two perpendiculars.
        QTransform toAxis;
        // The origin moves to start and the x axis turns onto the axis, so x from 0 to its length
        // spans only the band between the ends. Example: 200 by 100 with points (0, 0.5) and (0.5,
        // 0.5) gives start (0, 50) and end (100, 50), so only x 0 to 100 is filled.
        toAxis.translate(start.x(), start.y());
        toAxis.rotate(-axis.angle());
        // Twice the diagonal keeps the band wider than the image at any angle; the clip then trims
        // it to the image.
        const qreal reach = std::hypot(w, h) * 2;
        const QPolygonF band = toAxis.map(QPolygonF(QRectF(0, -reach, axis.length(), 2 * reach)));
        QPainterPath path;
        path.addPolygon(band);
        painter.setClipRect(QRectF(0, 0, w, h));
        painter.fillPath(path, gradient);
    } else if (method == FilterMethod) {
        // The filter works with y upwards; flipped back, its points are the same places in the view.
        const QPointF filter0(w * m_inputPoint0.x(), h * (1 - m_inputPoint0.y()));
        const QPointF filter1(w * m_inputPoint1.x(), h * (1 - m_inputPoint1.y()));
        // Flipping back gives h times the input y: for h 100 and y 0.25, the filter's 75 becomes
        // 25.
        QLinearGradient gradient(QPointF(filter0.x(), h - filter0.y()), QPointF(filter1.x(), h - filter1.y()));
        gradient.setColorAt(0, m_inputColor0);
        gradient.setColorAt(1, m_inputColor1);
        painter.fillRect(QRectF(0, 0, w, h), gradient);
    }
    return image;
}

void LGGradientBackgroundView::paintEvent(QPaintEvent *event)
{
    // The base paints first so the image lands over it; method 0 draws nothing here, as its layer
    // paints itself.
    tk::View::paintEvent(event);
    if (m_implementMethod != DrawMethod && m_implementMethod != FilterMethod)
        return;
    QPainter painter(this);
    painter.drawImage(rect(), renderForMethod(m_implementMethod, size()));
}

#include "moc_LGGradientBackgroundView.cpp"
