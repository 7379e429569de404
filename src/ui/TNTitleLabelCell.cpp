/*
 * Makes the title-plus-value row. The value label is created first and then laid out by setUpRow,
 * with the title 8 points in and the value from valueLeft.
 */
#include "ui/TNTitleLabelCell.h"

#include "ui/TNRowLabel.h"

TNTitleLabelCell::TNTitleLabelCell(const QString &valueName, const QColor &valueColor, int valueLeft,
                                   QWidget *parent)
    : TNTitleControlCell(parent), m_valueLabel(TNRowLabel::make(contentView(), valueName, valueColor))
{
    contentView()->setMinimumHeight(44);
    setUpRow(m_valueLabel, {.titleLeft = 8, .controlLeft = valueLeft, .controlRight = 8});
}

#include "moc_TNTitleLabelCell.cpp"
