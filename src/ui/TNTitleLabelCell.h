#pragma once
// A ready-made title + value row: TNTitleControlCell with a 14-point label as its control, 44 points high at the
// least, the value from `valueLeft` points in to 8 points before the right edge (the about and profile rows).
#include <QColor>

#include "ui/TNTitleControlCell.h"

class TNTitleLabelCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    tk::Label *valueLabel() const { return m_valueLabel; }

protected:
    // The value is named `valueName` for tests.
    TNTitleLabelCell(const QString &valueName, const QColor &valueColor, int valueLeft, QWidget *parent);

private:
    tk::Label *m_valueLabel;
};
