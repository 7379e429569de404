/*
 * Lays out the offline section's title and red note in one row. Both are fixed at construction and
 * never change.
 */
#include "orders/TNOrderPaymentOfflineHeaderCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "util/TNColor.h"
#include "ui/TNRowLabel.h"

TK_REGISTER_CLASS(TNOrderPaymentOfflineHeaderCell)

TNOrderPaymentOfflineHeaderCell::TNOrderPaymentOfflineHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // A section title and not a channel, so it shows no highlight.
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNColor::colorWithRGB(0x333333),
                                    QStringLiteral("线下支付"));
    m_descLabel = TNRowLabel::make(contentView(), QStringLiteral("descLabel"), TNColor::colorWithRGB(0xEA5451),
                                   QStringLiteral("银行汇款将在1-3个工作日到账"));

    constexpr int kMargin = 8;
    // The title keeps a fixed column, so the note starts 100 from the left.
    m_titleLabel->setFixedWidth(kNoteLeft - kMargin);
    auto *row = new QHBoxLayout(contentView());
    // A bottom margin of 0 puts the text on the row's bottom, like the other section titles.
    row->setContentsMargins(kMargin, kMargin, kMargin, 0);
    row->setSpacing(0);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_descLabel, 1, Qt::AlignVCenter);
}

#include "moc_TNOrderPaymentOfflineHeaderCell.cpp"
