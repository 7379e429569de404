/*
 * Lays out one trace row. The three labels stack in a vertical layout that starts kTextLeft in
 * from the left. The timeline, icon and bottom hairline sit outside that layout and are placed by
 * hand in placeTimeline. placeTimeline runs after every text change, every change of the
 * timeline's top and every resize. As a result, the line runs from its top to the row's bottom,
 * the icon centres on the line at the first label's middle, and the hairline spans the text width
 * at the bottom. Subclasses supply the icon, its size and the label names, then fill the lines.
 */
#include "orders/TNOrderTraceCell.h"

#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kOrderTraceCellMargin = 8;
} // namespace

TNOrderTraceCell::TNOrderTraceCell(const QString &iconName, int iconSize, const std::array<QString, 3> &lineNames,
                                   QWidget *parent)
    : tk::TableViewCell(parent), m_iconSize(iconSize)
{
    setSelectionStyle(SelectionStyle::None);
    m_flowLineView = new tk::View(contentView());
    m_flowLineView->setObjectName(QStringLiteral("flowLineView"));
    m_flowLineView->setBackgroundColor(TNUIColors::lineGrey());
    m_iconImageView = new tk::ImageView(tk::Image::named(iconName), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(iconSize, iconSize);
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(kTextLeft, kOrderTraceCellMargin, kOrderTraceCellMargin, kOrderTraceCellMargin);
    column->setSpacing(kOrderTraceCellMargin);
    // m_lines and lineNames both have three slots, so at() stays in range for each index here.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto *label = new tk::Label(contentView());
        label->setObjectName(lineNames.at(i));
        label->setFont(tk::Font::system(14));
        label->setTextColor(TNUIColors::titleGrey());
        label->setWordWrap(true);
        label->setNumberOfLines(0);
        column->addWidget(label);
        m_lines.at(i) = label;
    }
    m_bottomLine = new tk::LineView(Qt::Horizontal, TNUIColors::lineGrey(), 0.5, contentView());
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
}

void TNOrderTraceCell::setLines(const QString &first, const QString &second, const QString &third)
{
    m_lines[0]->setText(first);
    m_lines[1]->setText(second);
    m_lines[2]->setText(third);
    placeTimeline();
}

void TNOrderTraceCell::setFlowLineTop(int top)
{
    m_flowLineTop = top;
    placeTimeline();
}

void TNOrderTraceCell::resizeEvent(QResizeEvent *event)
{
    tk::TableViewCell::resizeEvent(event);
    placeTimeline();
}

void TNOrderTraceCell::placeTimeline()
{
    const QRect content = contentView()->rect();
    // The height is clamped at 0: a top below the row's bottom gives an empty line, not a negative
    // height.
    m_flowLineView->setGeometry(kLineX, m_flowLineTop, 1, std::max(0, content.height() - m_flowLineTop));
    // Before the first layout the first line's place is taken from its size hint.
    const tk::Label *first = m_lines[0];
    // Before layout the label's height is 0, so its centre is estimated from the top margin. For
    // example, a 17 high size hint gives a centre of 8 + 8 = 16.
    const int firstCentre = first->height() > 0 ? first->geometry().center().y()
                                                : kOrderTraceCellMargin + first->sizeHint().height() / 2;
    // The position is offset by half the icon size, so the icon's centre, not its corner, lands on
    // the line at x 20.
    m_iconImageView->move(kLineX - m_iconSize / 2, firstCentre - m_iconSize / 2);
    // The icon is raised above the flow line so the line does not cross it.
    m_iconImageView->raise();
    // The hairline sits on the last pixel row, from the text's left edge to 8 short of the right.
    // For example, a 320 wide row gives a 268 wide line, clamped at 0 for narrow rows.
    m_bottomLine->setGeometry(kTextLeft, content.height() - 1,
                              std::max(0, content.width() - kTextLeft - kOrderTraceCellMargin), 1);
    m_bottomLine->raise();
}

#include "moc_TNOrderTraceCell.cpp"
