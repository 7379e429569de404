/*
 * Builds a grey gap row with two hairline views stacked in a vertical layout with no margins. The
 * layout spacing of kGap separates the lines, so the row is 8 points plus two hairlines tall.
 */
#include "ui/TNHomeSeparatorCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"
#include "ui/TNUIColors.h"

#include <QVBoxLayout>

TK_REGISTER_CLASS(TNHomeSeparatorCell)

TNHomeSeparatorCell::TNHomeSeparatorCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    initView();
}

void TNHomeSeparatorCell::initView()
{
    // The gap row shows no highlight when tapped.
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(TNUIColors::gapGrey());
    // The line thickness comes from tk::Screen::hairline, shared by both lines.
    const qreal hairline = tk::Screen::hairline();
    m_topView = new tk::LineView(Qt::Horizontal, TNUIColors::lineGrey(), hairline, contentView());
    m_topView->setObjectName(QStringLiteral("topView"));
    m_bottomView = new tk::LineView(Qt::Horizontal, TNUIColors::lineGrey(), hairline, contentView());
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    // The spacing alone forms the visible gap between the two lines.
    layout->setSpacing(kGap);
    layout->addWidget(m_topView);
    layout->addWidget(m_bottomView);
}

#include "moc_TNHomeSeparatorCell.cpp"
