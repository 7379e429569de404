#pragma once
// Segments with titles; one selected or none (-1). Selecting from code is silent; valueChanged fires only when the
// user changes the selection with a tap.
#include <QStringList>
#include <functional>

#include "platform/ui/View.h"

namespace tk {

class SegmentedControl : public View
{
    Q_OBJECT
public:
    static constexpr int kNoSegment = -1;

    explicit SegmentedControl(const QStringList &items = {}, QWidget *parent = nullptr);

    int numberOfSegments() const { return m_items.size(); }
    QStringList items() const { return m_items; }
    QString titleForSegment(int index) const { return m_items.value(index); }
    void setTitle(const QString &title, int index);
    void insertSegment(const QString &title, int index);
    void removeAllSegments();

    int selectedSegmentIndex() const { return m_selected; }
    // From code: no valueChanged.
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QFont titleFont() const { return font(); }
    void setTitleFont(const QFont &font);
    bool isSegmentEnabled(int index) const { return !m_disabled.contains(index); }
    void setEnabledForSegment(bool enabled, int index);

    // A user's tap on a segment (what a tap does).
    void tapSegment(int index);
    QRect segmentRect(int index) const;
    // Runs `action` on each user change while `receiver` lives.
    void addTarget(QObject *receiver, std::function<void()> action);

    QSize sizeHint() const override;

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_items;
    int m_selected = kNoSegment;
    QColor m_tint = QColor(0x007AFF);
    QList<int> m_disabled;
    int m_pressed = -1;
};

} // namespace tk
