/*
 * Lays out a caption and value pair: the caption takes one line from the left margin, and the
 * value starts 80 points in, wrapping to at most two lines. detailHeight measures the value's
 * lines with QTextLayout at the text width that detailWidth derives, neededHeight lets the owner
 * size the pair from that, and layoutParts places both labels on each resize and on each new
 * detail.
 */
#include "ordering/TNTitleDetailView.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kTitleDetailViewMargin = 8;
} // namespace

TNTitleDetailView::TNTitleDetailView(QWidget *parent) : tk::View(parent)
{
    m_titleLabel = new tk::Label(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_detailLabel = new tk::Label(this);
    m_detailLabel->setObjectName(QStringLiteral("detailLabel"));
    m_detailLabel->setFont(tk::Font::system(14));
    m_detailLabel->setTextColor(TNUIColors::titleGrey());
    m_detailLabel->setNumberOfLines(2);
    m_detailLabel->setWordWrap(true);
    m_detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TNTitleDetailView::setTitle(const QString &title)
{
    m_title = title;
    m_titleLabel->setText(title);
}

void TNTitleDetailView::setDetail(const QString &detail)
{
    m_detail = detail;
    m_detailLabel->setText(detail);
    // A new detail can change its line count, so the value label is resized at once; setTitle
    // needs no layout because the caption's height comes from its font, not its text.
    layoutParts();
}

// The width 200 is a fixed hint; the height is a single caption line, and owners that need the
// wrapped value's height use neededHeight.
QSize TNTitleDetailView::sizeHint() const { return QSize(200, captionHeight()); }

int TNTitleDetailView::captionHeight() const { return QFontMetrics(m_titleLabel->font()).height(); }

// Example: a pair 320 wide leaves 320 − 80 − 8 = 232 for the value; widths under 88 give 0.
int TNTitleDetailView::detailWidth(int width) { return std::max(0, width - kDetailLeft - kTitleDetailViewMargin); }

int TNTitleDetailView::detailHeight(int width) const
{
    if (m_detail.isEmpty())
        return 0;
    // Whole lines, counted with the label's own line breaking: a text's height in pixels says nothing of its
    // lines when a fallback font (Chinese) is taller than the label's font.
    QTextLayout layout(m_detail, m_detailLabel->font());
    QTextOption option;
    // Breaking anywhere when no word boundary fits lets unspaced text such as Chinese wrap instead
    // of overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    // Counting stops at the label's line limit (2), so longer text still yields two lines.
    for (QTextLine line = layout.createLine(); line.isValid() && lines < m_detailLabel->numberOfLines();
         line = layout.createLine()) {
        // The line width is clamped to at least 1 pixel.
        line.setLineWidth(std::max(1, width));
        ++lines;
    }
    layout.endLayout();
    // Example: text that would wrap to three lines at a line spacing of 20 gives 2 × 20 = 40.
    return lines * QFontMetrics(m_detailLabel->font()).lineSpacing();
}

int TNTitleDetailView::neededHeight(int width) const
{
    // Even an empty or one-line value gets the full caption line.
    return std::max(captionHeight(), detailHeight(detailWidth(width)));
}

void TNTitleDetailView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNTitleDetailView::layoutParts()
{
    // The caption runs from x 8 to the value's column, 72 points wide.
    m_titleLabel->setGeometry(kTitleDetailViewMargin, 0, kDetailLeft - kTitleDetailViewMargin, captionHeight());
    const int w = detailWidth(width());
    // The value shares the caption's top edge and gets only as much height as its measured lines.
    m_detailLabel->setGeometry(kDetailLeft, m_titleLabel->y(), w, detailHeight(w));
}

#include "moc_TNTitleDetailView.cpp"
