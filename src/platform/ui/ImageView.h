#pragma once
// A picture view: a named picture (resources, then the module bundle), a highlighted picture, content modes,
// a circular clip, and a tap signal when user interaction is on (off by default, as on the phone).
#include <QImage>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace tk {

class ImageView : public View
{
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const Image &image, QWidget *parent = nullptr);

    Image image() const { return m_image; }
    void setImage(const Image &image);
    void setImage(const QImage &image) { setImage(Image(image)); }
    // Image::named(name); the name stays readable through imageName().
    void setImageNamed(const QString &name);
    QString imageName() const { return m_image.name(); }

    Image highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const Image &image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // What is drawn now.
    Image currentImage() const;

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

    // A circle of the view's smaller side (overrides the corner radius) clipping the picture.
    bool isCircular() const { return m_circular; }
    void setCircular(bool circular);

    QSize sizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Image m_image;
    Image m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    bool m_circular = false;
    bool m_pressed = false;
};

} // namespace tk
