#include "ui/TNTitleLabelCell.h"

#include "platform/ui/Font.h"

TNTitleLabelCell::TNTitleLabelCell(const QString &valueName, const QColor &valueColor, int valueLeft,
                                   QWidget *parent)
    : TNTitleControlCell(parent), m_valueLabel(new tk::Label(contentView()))
{
    m_valueLabel->setObjectName(valueName);
    m_valueLabel->setFont(tk::Font::system(14));
    m_valueLabel->setTextColor(valueColor);
    contentView()->setMinimumHeight(44);
    setUpRow(m_valueLabel, {.titleLeft = 8, .controlLeft = valueLeft, .controlRight = 8});
}

#include "moc_TNTitleLabelCell.cpp"
