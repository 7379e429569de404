#pragma once
// A form row of a grey title on the left and one control on the right, the base of the text-field, segmented and
// switch rows. The title column has a fixed width (from titleLeft to controlLeft); the control either fills the
// row from controlLeft to controlRight points before the right edge, or (controlLeft == kAtRight) keeps its own
// width with its right edge controlRight points from the cell's. Both are vertically centred.
#include <QPointer>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNTitleControlCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kAtRight = -1;

    struct Geometry
    {
        int titleLeft = 8;
        int controlLeft = 80;
        int controlRight = 8;
        // A title wider than its column runs on under the control instead of being cut at the column's edge.
        bool titleRunsUnder = false;
    };

    explicit TNTitleControlCell(Style style = Style::Default, const QString &reuseIdentifier = QString(),
                                QWidget *parent = nullptr);
    explicit TNTitleControlCell(QWidget *parent) : TNTitleControlCell(Style::Default, QString(), parent) {}

    // System 14 pt, grey.
    tk::Label *titleLabel() const { return m_titleLabel; }
    // The control given to setUpRow(); nullptr before.
    QWidget *control() const { return m_control; }
    Geometry geometry() const { return m_geometry; }

protected:
    // Lays the row out with `control` (the cell's content view becomes its parent); call once, from the
    // subclass's initialiser. No selection highlight.
    void setUpRow(QWidget *control, const Geometry &geometry);

private:
    tk::Label *m_titleLabel;
    QPointer<QWidget> m_control;
    Geometry m_geometry;
};
