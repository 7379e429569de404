/*
 * Builds the title label and a two-segment control, lays them out again on every resize, and turns
 * each change of the control into one delegate call. Segment 0 ("购买保险") is reported as true and
 * any other index as false. The view starts at segment 0 with a fixed height.
 */
#include "ordering/TNCargoInsureSelectView.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kCargoInsureSelectViewMargin = 8;
constexpr int kControlLeft = 80;
constexpr int kControlRight = 50;
} // namespace

TNCargoInsureSelectView::TNCargoInsureSelectView(QWidget *parent) : tk::View(parent)
{
    m_titleLabel = new tk::Label(QStringLiteral("货运保险"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(14));
    m_titleLabel->setTextColor(TNUIColors::headerBlue());
    m_checkSegmentedControl =
        new tk::SegmentedControl({QStringLiteral("购买保险"), QStringLiteral("暂不购买")}, this);
    m_checkSegmentedControl->setObjectName(QStringLiteral("checkSegmentedControl"));
    // Selected before the target is added, so this starting choice reaches no delegate; only the
    // shipper's later changes are reported.
    m_checkSegmentedControl->setSelectedSegmentIndex(0);
    m_checkSegmentedControl->addTarget(this, [this] { valueChanged(); });
    setBackgroundColor(Qt::white);
    setFixedHeight(kHeight);
}

void TNCargoInsureSelectView::valueChanged()
{
    // Only index 0 means insurance, so every other index reports false.
    if (TNCargoInsureSelectDelegate *delegate = m_delegate.get())
        delegate->didCargoInsureSelected(m_checkSegmentedControl->selectedSegmentIndex() == 0);
}

void TNCargoInsureSelectView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNCargoInsureSelectView::layoutParts()
{
    const int w = width();
    const int controlHeight = m_checkSegmentedControl->sizeHint().height();
    // The control is centred vertically, e.g. a 30-high control in the 60-high view starts at y
    // 15.
    const int controlTop = (height() - controlHeight) / 2;
    // The control spans from x 80 to 50 pixels before the right edge; below 130 pixels of width
    // the result would be negative, so it is clamped to 0.
    m_checkSegmentedControl->setGeometry(kControlLeft, controlTop, std::max(0, w - kControlRight - kControlLeft),
                                         controlHeight);
    const int titleHeight = m_titleLabel->sizeHint().height();
    // The title fills the 72 pixels left of the control (80 minus the 8 margin) and is centred on
    // the control's middle.
    m_titleLabel->setGeometry(kCargoInsureSelectViewMargin, controlTop + (controlHeight - titleHeight) / 2,
                              kControlLeft - kCargoInsureSelectViewMargin, titleHeight);
}

#include "moc_TNCargoInsureSelectView.cpp"
