/*
 * Fills a timeline row for one workflow entry: the base cell gets a state icon and title, time and
 * detail labels, and setFirst() places the top of the timeline by the row's position.
 */
#include "orders/TNOrderWorkflowTraceCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNOrderWorkflowTraceCell)

TNOrderWorkflowTraceCell::TNOrderWorkflowTraceCell(QWidget *parent)
    : TNOrderTraceCell(QStringLiteral("state_icon_tree_01.png"), kIconSize,
                       {QStringLiteral("titleLabel"), QStringLiteral("timeLabel"), QStringLiteral("detailLabel")},
                       parent)
{
}

void TNOrderWorkflowTraceCell::setOrderTraceVo(const std::shared_ptr<TNOrderTraceVo> &orderTraceVo)
{
    m_orderTraceVo = orderTraceVo;
    // A null entry clears all three lines, so a reused cell keeps nothing of its last entry.
    if (orderTraceVo)
        setLines(orderTraceVo->title(), orderTraceVo->dateDesc(), orderTraceVo->content());
    else
        setLines({}, {}, {});
}

void TNOrderWorkflowTraceCell::setFirst(bool first, bool last)
{
    m_first = first;
    m_last = last;
    // The first row starts the line at 10 and every other row at 0; `last` is kept for isLast()
    // and does not move the line.
    setFlowLineTop(flowLineTop());
}

#include "moc_TNOrderWorkflowTraceCell.cpp"
