#pragma once
// Transparency (alpha) and rotation of any view, drawn over what the view paints: a view at alpha 0.1 is nearly
// invisible yet still takes taps, and a rotated view turns its drawing about its centre (its frame stays). Both are
// animatable properties (see tk::Animation).
#include <QGraphicsEffect>

namespace tk {

class ViewEffect : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alphaValue WRITE setAlphaValue)
    Q_PROPERTY(qreal rotation READ rotationValue WRITE setRotationValue)
public:
    // The view's effect, made on first use (it takes the place of any other graphics effect); nullptr for no view.
    static ViewEffect *of(QWidget *view);

    // 1 (opaque) when never set; clamped to 0..1.
    static qreal alpha(const QWidget *view);
    static void setAlpha(QWidget *view, qreal alpha);
    // Radians about the z axis, clockwise on screen as the phone turns them; 0 when never set.
    static qreal rotation(const QWidget *view);
    static void setRotation(QWidget *view, qreal radians);

    qreal alphaValue() const { return m_alpha; }
    void setAlphaValue(qreal alpha);
    qreal rotationValue() const { return m_rotation; }
    void setRotationValue(qreal radians);

protected:
    void draw(QPainter *painter) override;

private:
    explicit ViewEffect(QObject *parent);
    qreal m_alpha = 1.0;
    qreal m_rotation = 0.0;
};

} // namespace tk
