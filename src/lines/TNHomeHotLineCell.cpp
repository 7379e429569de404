/*
 * Builds a two-card row: cards tagged 0 and 1, with a one-pixel divider between them. An event
 * filter on both cards turns a mouse release inside a card into a tap. The card's tag picks the
 * hot line from the stored list, and that line goes to the weakly held delegate.
 */
#include "lines/TNHomeHotLineCell.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNHomeHotLineCell)

TNHomeHotLineCell::TNHomeHotLineCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_leftView = new TNHomeHotLineView(contentView());
    m_leftView->setTag(0);
    m_rightView = new TNHomeHotLineView(contentView());
    m_rightView->setTag(1);
    m_middleLineView = new tk::View(contentView());
    m_middleLineView->setBackgroundColor(TNColor::colorWithRGB(0xDDDDDD));
    // The divider declares a width of 1/scale, e.g. 0.5 at scale 2, while being laid out one pixel
    // wide.
    m_middleLineView->setProperty("declaredWidth", 1.0 / tk::Screen::scale());
    m_middleLineView->setFixedWidth(1);
    // Equal stretch of 1, so the two cards split the width around the divider.
    row->addWidget(m_leftView, 1);
    row->addWidget(m_middleLineView);
    row->addWidget(m_rightView, 1);
    for (TNHomeHotLineView *card : {m_leftView, m_rightView})
        card->installEventFilter(this);
}

void TNHomeHotLineCell::setHotLineVos(const QList<std::shared_ptr<TNLineVo>> &hotLineVos)
{
    m_hotLineVos = hotLineVos;
    // An empty list is stored, so every tap is ignored, but the cards keep showing whatever they
    // showed before.
    if (hotLineVos.isEmpty())
        return;
    m_leftView->setLineVo(hotLineVos.first());
    m_leftView->setTitle(QStringLiteral("特价线路"));
    // Example: with one line, the right card shows that same line, but its tag 1 is not below the
    // list size 1, so a tap on it does nothing.
    m_rightView->setLineVo(hotLineVos.size() > 1 ? hotLineVos.at(1) : hotLineVos.first());
    m_rightView->setTitle(QStringLiteral("  "));
}

void TNHomeHotLineCell::didTapLineView(TNHomeHotLineView *view)
{
    const int index = view ? view->tag() : -1;
    if (index < 0 || index >= m_hotLineVos.size())
        return;
    if (TNHomeHotLineCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpHotLine(m_hotLineVos.at(index));
}

bool TNHomeHotLineCell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *card = qobject_cast<TNHomeHotLineView *>(watched);
        auto *release = static_cast<QMouseEvent *>(event);
        // Only a release inside the card counts, and it is consumed.
        if (card && card->rect().contains(release->position().toPoint())) {
            didTapLineView(card);
            return true;
        }
    }
    // Presses on a card are consumed as well.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<TNHomeHotLineView *>(watched))
        return true;
    return tk::TableViewCell::eventFilter(watched, event);
}

#include "moc_TNHomeHotLineCell.cpp"
