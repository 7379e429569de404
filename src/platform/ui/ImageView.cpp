/*
 * Paints one picture inside a View's decoration. currentImage() picks the highlighted picture
 * while highlighted, if one is set. paintEvent clips to a circle or to the decoration's shape,
 * fills the background, places the picture by content mode, then paints the decoration's
 * foreground on top. A press followed by a release inside emits tapped().
 */
#include "platform/ui/ImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tk {

ImageView::ImageView(QWidget *parent) : ImageView(Image(), parent) {}

ImageView::ImageView(const Image &image, QWidget *parent) : View(parent), m_image(image)
{
    setUserInteractionEnabled(false);
}

void ImageView::setImage(const Image &image)
{
    m_image = image;
    // The size hint follows the picture's point size, so layouts must ask again; the highlighted
    // picture does not affect it.
    updateGeometry();
    update();
}

void ImageView::setImageNamed(const QString &name) { setImage(Image::named(name)); }

void ImageView::setHighlightedImage(const Image &image)
{
    m_highlightedImage = image;
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

Image ImageView::currentImage() const
{
    return (m_highlighted && !m_highlightedImage.isNull()) ? m_highlightedImage : m_image;
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

void ImageView::setCircular(bool circular)
{
    m_circular = circular;
    update();
}

QSize ImageView::sizeHint() const
{
    const QSize s = m_image.size().toSize();
    // A null picture has an invalid size, reported as 0×0.
    return s.isEmpty() ? QSize(0, 0) : s;
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    if (m_circular) {
        const int d = std::min(width(), height());
        // The largest circle centred in the view, e.g. 80 across in a 120×80 view, starting at x =
        // 20.
        clip.addEllipse(QRectF((width() - d) / 2.0, (height() - d) / 2.0, d, d));
    } else {
        clip = decoration().shape(rect());
    }
    if (decoration().backgroundColor.isValid() && decoration().backgroundColor.alpha() > 0)
        painter.fillPath(clip, decoration().backgroundColor);
    const Image img = currentImage();
    if (!img.isNull()) {
        painter.save();
        // The background is always filled within the clip shape, but the picture is clipped only
        // when asked.
        if (m_circular || decoration().clipsToBounds || decoration().cornerRadius > 0)
            painter.setClipPath(clip);
        const QSizeF natural = img.size();
        QRect target = rect();
        switch (m_contentMode) {
        case ContentMode::ScaleToFill:
            break;
        case ContentMode::AspectFit:
        case ContentMode::AspectFill: {
            QSizeF s = natural.scaled(QSizeF(size()), m_contentMode == ContentMode::AspectFit
                                                          ? Qt::KeepAspectRatio
                                                          : Qt::KeepAspectRatioByExpanding);
            // Centred after scaling. A 50×50-point picture in a 200×100 view becomes 100×100 at
            // (50, 0) for AspectFit, and 200×200 at (0, -50) for AspectFill, whose overflow the
            // clip below cuts.
            target = QRect(int((width() - s.width()) / 2), int((height() - s.height()) / 2), int(s.width()),
                           int(s.height()));
            if (m_contentMode == ContentMode::AspectFill)
                painter.setClipRect(rect(), Qt::IntersectClip);
            break;
        }
        case ContentMode::Center:
            // Natural point size, centred and never scaled, so it may overflow or leave margins.
            target = QRect(int((width() - natural.width()) / 2), int((height() - natural.height()) / 2),
                           int(natural.width()), int(natural.height()));
            break;
        }
        img.draw(painter, target);
        painter.restore();
    }
    decoration().paintForeground(painter, rect());
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->accept();
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (m_pressed && inside)
        emit tapped();
    // Cleared on every release, so a later release without a new press emits nothing.
    m_pressed = false;
    event->accept();
}

} // namespace tk

#include "moc_ImageView.cpp"
