#pragma once
// Keeps a view placed relative to another as that one moves or resizes, for what layouts cannot express (a view
// laid over another, a view centred over another).
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <optional>

namespace tk {

// Placement by fractions of the target: a column centred at 1/8 of a band's width, a button 0.33 of a bar's width.
struct AnchorFractions
{
    qreal centerX = 0.5;       // the view's centre, as a fraction of the target's width
    qreal width = 0;           // fraction of the target's width; 0 keeps the view's own width
    qreal centerY = 0.5;       // used when neither top nor bottom is given
    qreal height = 0;          // fraction of the target's height; 0 keeps the view's own height
    std::optional<int> top;    // points from the target's top edge to the view's
    std::optional<int> bottom; // points from the view's bottom edge to the target's
};

class Anchor : public QObject
{
    Q_OBJECT
public:
    // `view` covers `target` (inset by `margins`); target is view's parent or a sibling.
    static Anchor *fill(QWidget *view, QWidget *target, const QMargins &margins = {});
    // `view` of `size` (its size hint when empty) centred on `target`, moved by `offset`.
    static Anchor *centerIn(QWidget *view, QWidget *target, const QSize &size = {}, const QPoint &offset = {});
    // `view` placed by fractions of `target`. The view's own size is its fixed size, else its size hint.
    static Anchor *byFractions(QWidget *view, QWidget *target, const AnchorFractions &fractions);
    // Drops the anchors of a view.
    static void remove(QWidget *view);

    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Anchor(QWidget *view, QWidget *target);
    enum class Kind { Fill, Center, Fractions };
    Kind m_kind = Kind::Fill;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_target;
    QMargins m_margins;
    QSize m_size;
    QPoint m_offset;
    AnchorFractions m_fractions;
};

} // namespace tk
