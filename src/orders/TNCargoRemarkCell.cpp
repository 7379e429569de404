/*
 * Builds the remark row: a fixed-width "备注: " title, then a label that wraps the remark over at
 * most two lines and takes the rest of the row. setRemark() trims the text before showing it.
 */
#include "orders/TNCargoRemarkCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "platform/ui/LineView.h"
#include "util/TNBottomLine.h"
#include "util/TNStringUtils.h"
#include "ui/TNRowLabel.h"

TK_REGISTER_CLASS(TNCargoRemarkCell)

namespace {
constexpr int kCargoRemarkCellMargin = 8;
} // namespace

TNCargoRemarkCell::TNCargoRemarkCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNUIColors::titleGrey(),
                                    QStringLiteral("备注: "));
    // With the 8 left margin and zero spacing, a width of 50 − 8 = 42 makes the remark's left edge
    // start kRemarkLeft (50) from the row's edge.
    m_titleLabel->setFixedWidth(kRemarkLeft - kCargoRemarkCellMargin);
    m_remarkLabel = TNRowLabel::make(contentView(), QStringLiteral("remarkLabel"), TNUIColors::titleGrey());
    m_remarkLabel->setNumberOfLines(2);
    m_remarkLabel->setWordWrap(true);
    m_remarkLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Keeps the remark area at least 20 high, even when the text is empty.
    m_remarkLabel->setMinimumHeight(20);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kCargoRemarkCellMargin, kCargoRemarkCellMargin, kCargoRemarkCellMargin,
                            kCargoRemarkCellMargin);
    row->setSpacing(0);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_remarkLabel, 1);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

void TNCargoRemarkCell::setRemark(const QString &remark)
{
    m_remarkLabel->setText(TNStringUtils::trimToEmpty(remark));
}

#include "moc_TNCargoRemarkCell.cpp"
