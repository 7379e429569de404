#include "orders/TNOrderSearchHistoryCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineView.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNOrderSearchHistoryCell)

TNOrderSearchHistoryCell::TNOrderSearchHistoryCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = new tk::Label(contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

#include "moc_TNOrderSearchHistoryCell.cpp"
