/*
 * Builds a non-selectable table cell for one history keyword. A single stretching label is centred
 * vertically inside 16 by 12 margins, over a grey hairline added to the content view.
 */
#include "orders/TNOrderSearchHistoryCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LineView.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "ui/TNRowLabel.h"

TK_REGISTER_CLASS(TNOrderSearchHistoryCell)

TNOrderSearchHistoryCell::TNOrderSearchHistoryCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // No selection highlight is needed, because a tap on a history row is deselected at once and
    // runs the keyword as a search.
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNUIColors::titleGrey());
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

#include "moc_TNOrderSearchHistoryCell.cpp"
