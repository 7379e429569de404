#pragma once
// A workflow entry of the order's trace (下单, 付款, ...): a state icon on the timeline, the entry's title, time
// and text. The timeline starts 10 points down in the first row, so the line does not run above the first icon;
// only the first row shows the hairline under its text.
#include <memory>

#include "model/TNOrderTraceVo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNOrderWorkflowTraceCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kLineX = 20;
    static constexpr int kTextLeft = 44;
    static constexpr int kFirstLineTop = 10;
    static constexpr int kIconSize = 30;

    explicit TNOrderWorkflowTraceCell(Style style = Style::Default,
                                      const QString &reuseIdentifier = QStringLiteral("TNOrderWorkflowTraceCell"),
                                      QWidget *parent = nullptr);

    void setOrderTraceVo(const std::shared_ptr<TNOrderTraceVo> &orderTraceVo);
    std::shared_ptr<TNOrderTraceVo> orderTraceVo() const { return m_orderTraceVo; }
    // Where the row stands among all rows of the trace; `first` starts the timeline lower.
    void setFirst(bool first, bool last);
    bool isFirst() const { return m_first; }
    bool isLast() const { return m_last; }
    void setBottomLineHidden(bool hidden);
    // The timeline's top within the row.
    int flowLineTop() const { return m_first ? kFirstLineTop : 0; }

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *timeLabel() const { return m_timeLabel; }
    tk::Label *detailLabel() const { return m_detailLabel; }
    tk::View *flowLineView() const { return m_flowLineView; }
    tk::LineView *bottomLine() const { return m_bottomLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTimeline();

    std::shared_ptr<TNOrderTraceVo> m_orderTraceVo;
    bool m_first = false;
    bool m_last = false;
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_timeLabel = nullptr;
    tk::Label *m_detailLabel = nullptr;
    tk::View *m_flowLineView = nullptr;
    tk::LineView *m_bottomLine = nullptr;
};
