/*
 * A collection cell whose hot-line view fills the content and carries a separator line added by
 * TNBottomLine. setLineVo keeps the line and passes it to the view, and setTitle passes the title
 * through. On each resize the separator is placed along the left edge at full height and raised
 * above the card.
 */
#include "lines/TNHomeHotLineItemCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "util/TNBottomLine.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNHomeHotLineItemCell)

TNHomeHotLineItemCell::TNHomeHotLineItemCell(QWidget *parent)
    : tk::CollectionViewCell(parent),
      m_hotLineView(new TNHomeHotLineView(contentView())),
      m_separateLineView(TNBottomLine::addLine(contentView(), TNColor::colorWithRGB(0xDDDDDD)))
{
    setBackgroundColor(Qt::white);
    contentView()->setBackgroundColor(Qt::white);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_hotLineView);
    m_separateLineView->setObjectName(QStringLiteral("separateLineView"));
    // kLineWidth is only recorded as a property; the geometry below uses one pixel.
    m_separateLineView->setProperty("declaredWidth", kLineWidth);
}

void TNHomeHotLineItemCell::setLineVo(const std::shared_ptr<TNLineVo> &lineVo)
{
    m_lineVo = lineVo;
    m_hotLineView->setLineVo(lineVo);
}

void TNHomeHotLineItemCell::setTitle(const QString &title) { m_hotLineView->setTitle(title); }

void TNHomeHotLineItemCell::resizeEvent(QResizeEvent *event)
{
    tk::CollectionViewCell::resizeEvent(event);
    // 0.5 wide, drawn one pixel, along the whole left edge.
    m_separateLineView->setGeometry(0, 0, 1, contentView()->height());
    // Raised because the hot-line view covers the same area and would otherwise hide the line.
    m_separateLineView->raise();
}

#include "moc_TNHomeHotLineItemCell.cpp"
