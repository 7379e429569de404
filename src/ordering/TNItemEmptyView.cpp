/*
 * Lays out the empty-block placeholder by hand: the constructor builds the title, add button and
 * hint once, and every resize places them again from the view's current size. The title keeps to
 * the top margin, the button sits just above the vertical middle, and the hint runs under the
 * button across the full width.
 */
#include "ordering/TNItemEmptyView.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
// Inset of the title from the top and left edges, and how far the button sits above the middle.
constexpr int kItemEmptyViewMargin = 8;
// Space between the button's bottom edge and the hint.
constexpr int kHintGap = 16;
} // namespace

TNItemEmptyView::TNItemEmptyView(QWidget *parent) : tk::View(parent)
{
    m_titleLabel = new tk::Label(this);
    m_titleLabel->setObjectName(QStringLiteral("emptyTitleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(14));
    m_titleLabel->setTextColor(TNUIColors::headerBlue());
    m_addButton = new tk::Button(tk::Button::Type::Custom, this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_new_big_normal.png")), tk::Button::Normal);
    m_addButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_new_big_pressed.png")),
                                    tk::Button::Highlighted);
    m_addButton->setFixedSize(kButtonSize, kButtonSize);
    m_addLabel = new tk::Label(QStringLiteral("请点击新建"), this);
    m_addLabel->setObjectName(QStringLiteral("addLabel"));
    m_addLabel->setFont(tk::Font::system(14));
    m_addLabel->setTextColor(TNUIColors::titleGrey());
    m_addLabel->setTextAlignment(Qt::AlignCenter);
}

void TNItemEmptyView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNItemEmptyView::layoutParts()
{
    const QSize title = m_titleLabel->sizeHint();
    // The title spans the width less both margins, clamped to 0 on views narrower than 16.
    m_titleLabel->setGeometry(kItemEmptyViewMargin, kItemEmptyViewMargin,
                              std::max(0, width() - 2 * kItemEmptyViewMargin), title.height());
    // Example: a view 200 high gives centreY 92, so a 44-point button spans y 70 to 113.
    const int centreY = height() / 2 - kItemEmptyViewMargin;
    m_addButton->setGeometry((width() - kButtonSize) / 2, centreY - kButtonSize / 2, kButtonSize, kButtonSize);
    const int hintHeight = m_addLabel->sizeHint().height();
    // QRect::bottom() is the last row inside the rect, hence +1; with the example above the hint
    // starts at 113 + 1 + 16 = 130.
    m_addLabel->setGeometry(0, m_addButton->geometry().bottom() + 1 + kHintGap, width(), hintHeight);
}

#include "moc_TNItemEmptyView.cpp"
