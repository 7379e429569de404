/*
 * Shared base for section title rows: one label in a row layout, with its text supplied by the
 * subclass through the protected constructor.
 */
#include "orders/TNOrderPaymentSectionTitleCell.h"

#include <QHBoxLayout>

#include "ui/TNRowLabel.h"
#include "util/TNColor.h"

TNOrderPaymentSectionTitleCell::TNOrderPaymentSectionTitleCell(const QString &title, QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel =
        TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNColor::colorWithRGB(0x333333), title);
    auto *row = new QHBoxLayout(contentView());
    // The bottom margin of 0 lets the title sit directly over the channel rows below it.
    row->setContentsMargins(8, 8, 8, 0);
    row->addWidget(m_titleLabel);
}

#include "moc_TNOrderPaymentSectionTitleCell.cpp"
