#pragma once
// An on/off switch. setOn from code is silent; valueChanged fires when the user flips it.
#include <functional>

#include "platform/ui/View.h"

namespace tk {

class Switch : public View
{
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor &color);

    // A user's tap (what a tap does).
    void toggle();
    void addTarget(QObject *receiver, std::function<void()> action);

    QSize sizeHint() const override { return QSize(51, 31); }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on = false;
    bool m_pressed = false;
    QColor m_onTint = QColor(0x4CD964);
};

} // namespace tk
