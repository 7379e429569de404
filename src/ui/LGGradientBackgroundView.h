#pragma once
// A two-colour linear gradient background, painted one of three ways (a gradient layer, a drawn gradient that
// stops at its ends, or a rendered gradient filter that fills the view).
#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QRect>

#include "platform/ui/View.h"

class LGGradientBackgroundView : public tk::View
{
    Q_OBJECT
public:
    enum ImplementMethod { LayerMethod = 0, DrawMethod = 1, FilterMethod = 2 };

    explicit LGGradientBackgroundView(QWidget *parent = nullptr);

    int implementMethod() const { return m_implementMethod; }
    void setImplementMethod(int method);
    // Unit coordinates of the view (0 to 1).
    QPointF inputPoint0() const { return m_inputPoint0; }
    void setInputPoint0(const QPointF &point);
    QPointF inputPoint1() const { return m_inputPoint1; }
    void setInputPoint1(const QPointF &point);
    QColor inputColor0() const { return m_inputColor0; }
    void setInputColor0(const QColor &color);
    QColor inputColor1() const { return m_inputColor1; }
    void setInputColor1(const QColor &color);

    // The layer of method 0 (held weakly; made on the first layout with new bounds).
    QWidget *gradientLayer() const { return m_gradientLayer; }
    QRect lastBounds() const { return m_lastBounds; }

    // The gradient as drawn by method 1 or 2 into an image of `size` (transparent where nothing is painted).
    QImage renderForMethod(int method, const QSize &size) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutSubviews();

    int m_implementMethod = 0;
    QPointF m_inputPoint0;
    QPointF m_inputPoint1;
    QColor m_inputColor0;
    QColor m_inputColor1;
    QPointer<QWidget> m_gradientLayer;
    QRect m_lastBounds;
};
