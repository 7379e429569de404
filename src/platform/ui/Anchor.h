#pragma once
// Keeps a view placed relative to another as that one moves or resizes, for what layouts cannot express (a view
// laid over another, a view centred over another).
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace tk {

class Anchor : public QObject
{
    Q_OBJECT
public:
    // `view` covers `target` (inset by `margins`); target is view's parent or a sibling.
    static Anchor *fill(QWidget *view, QWidget *target, const QMargins &margins = {});
    // `view` of `size` (its size hint when empty) centred on `target`, moved by `offset`.
    static Anchor *centerIn(QWidget *view, QWidget *target, const QSize &size = {}, const QPoint &offset = {});
    // Drops the anchors of a view.
    static void remove(QWidget *view);

    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Anchor(QWidget *view, QWidget *target);
    enum class Kind { Fill, Center };
    Kind m_kind = Kind::Fill;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_target;
    QMargins m_margins;
    QSize m_size;
    QPoint m_offset;
};

} // namespace tk
