/*
 * Declares a spinner that takes no input, whose style picks its size hint and default colour.
 * startAnimating and stopAnimating drive the timer and the shown state together.
 */
#pragma once
// A spinning activity indicator; hidden while stopped unless told otherwise.
#include <QColor>
#include <QTimer>

#include "platform/ui/View.h"

namespace tk {

class ActivityIndicatorView : public View
{
    Q_OBJECT
public:
    enum class Style { White, WhiteLarge, Gray };

    explicit ActivityIndicatorView(Style style = Style::Gray, QWidget *parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
    QColor m_color;
    // Defaults to true, and the constructor hides the view, so a new indicator stays invisible
    // until it is started.
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
    // Which of the twelve spokes is dimmest; the spoke before it is the brightest.
    int m_step = 0;
    QTimer m_timer;
};

} // namespace tk
