#pragma once
// A row of the order's trace: an icon on the timeline that runs down the row, three lines of grey text to its
// right and a hairline under the text. The icon sits level with the first line. The workflow and the transport
// rows differ only in their icon and their lines.
#include <array>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNOrderTraceCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kLineX = 20;
    static constexpr int kTextLeft = 44;

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::View *flowLineView() const { return m_flowLineView; }
    tk::LineView *bottomLine() const { return m_bottomLine; }

protected:
    // The icon (a square of `iconSize`) and the object names of the three lines, top to bottom.
    TNOrderTraceCell(const QString &iconName, int iconSize, const std::array<QString, 3> &lineNames,
                     QWidget *parent);

    tk::Label *line(int index) const { return m_lines.at(size_t(index)); }
    void setLines(const QString &first, const QString &second, const QString &third);
    // The timeline's top within the row.
    void setFlowLineTop(int top);

    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTimeline();

    int m_iconSize;
    int m_flowLineTop = 0;
    tk::ImageView *m_iconImageView;
    tk::View *m_flowLineView;
    std::array<tk::Label *, 3> m_lines{};
    tk::LineView *m_bottomLine;
};
