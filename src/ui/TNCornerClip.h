#pragma once
// Clips a widget (a button with a background picture) to its rounded outline, kept on every resize.
#include <QObject>

class QWidget;

class TNCornerClip : public QObject
{
    Q_OBJECT
public:
    static void apply(QWidget *widget, qreal radius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TNCornerClip(QWidget *widget, qreal radius);
    void update(QWidget *widget);
    qreal m_radius;
};
