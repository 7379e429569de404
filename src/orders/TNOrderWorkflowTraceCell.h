#pragma once
// A workflow entry of the order's trace (下单, 付款, ...): a state icon on the timeline, the entry's title, time
// and text. The timeline starts 10 points down in the first row, so the line does not run above the first icon;
// only the first row shows the hairline under its text.
#include <memory>

#include "model/TNOrderTraceVo.h"
#include "orders/TNOrderTraceCell.h"

class TNOrderWorkflowTraceCell : public TNOrderTraceCell
{
    Q_OBJECT
public:
    static constexpr int kFirstLineTop = 10;
    static constexpr int kIconSize = 30;

    explicit TNOrderWorkflowTraceCell(QWidget *parent = nullptr);

    void setOrderTraceVo(const std::shared_ptr<TNOrderTraceVo> &orderTraceVo);
    std::shared_ptr<TNOrderTraceVo> orderTraceVo() const { return m_orderTraceVo; }
    // Where the row stands among all rows of the trace; `first` starts the timeline lower.
    void setFirst(bool first, bool last);
    bool isFirst() const { return m_first; }
    bool isLast() const { return m_last; }
    void setBottomLineHidden(bool hidden) { bottomLine()->setHidden(hidden); }
    // The timeline's top within the row.
    int flowLineTop() const { return m_first ? kFirstLineTop : 0; }

    tk::Label *titleLabel() const { return line(0); }
    tk::Label *timeLabel() const { return line(1); }
    tk::Label *detailLabel() const { return line(2); }

private:
    std::shared_ptr<TNOrderTraceVo> m_orderTraceVo;
    bool m_first = false;
    bool m_last = false;
};
