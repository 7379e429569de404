/*
 * Builds the payment method row: a bold title, a two-segment control that starts at segment 0, and
 * a help button that is hidden. The row has a fixed height. On each resize the control is centred
 * vertically between 80 px from the left and 50 px from the right. The title and the help button
 * are centred on the control's middle line.
 */
#include "ordering/TNCargoPaymentMethodView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kCargoPaymentMethodViewMargin = 8;
constexpr int kCargoPaymentMethodViewControlLeft = 80;
constexpr int kCargoPaymentMethodViewControlRight = 50;
constexpr int kHelpSize = 30;
} // namespace

TNCargoPaymentMethodView::TNCargoPaymentMethodView(QWidget *parent) : tk::View(parent)
{
    m_titleLabel = new tk::Label(QStringLiteral("支付方式"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(14));
    m_titleLabel->setTextColor(TNUIColors::headerBlue());
    m_methodSegmentedControl =
        new tk::SegmentedControl({QStringLiteral("现付"), QStringLiteral("月结")}, this);
    m_methodSegmentedControl->setObjectName(QStringLiteral("methodSegmentedControl"));
    m_methodSegmentedControl->setSelectedSegmentIndex(0);
    m_helpButton = new tk::Button(tk::Button::Type::Custom, this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_helpButton->setImage(tk::Image::named(QStringLiteral("icon_help.png")));
    m_helpButton->setFixedSize(kHelpSize, kHelpSize);
    m_helpButton->setHidden(true);
    setBackgroundColor(Qt::white);
    setFixedHeight(kHeight);
}

qint64 TNCargoPaymentMethodView::methodSelected() const
{
    // Without a control the answer is 0, the first segment.
    return m_methodSegmentedControl ? m_methodSegmentedControl->selectedSegmentIndex() : 0;
}

void TNCargoPaymentMethodView::setMethodSelected(qint64 index)
{
    tk::SegmentedControl *control = m_methodSegmentedControl;
    // Any index outside the segments, such as -1 or 5, selects segment 0. Unlike the getters, this
    // setter has no null check.
    control->setSelectedSegmentIndex(index >= 0 && index < control->numberOfSegments() ? int(index) : 0);
}

QString TNCargoPaymentMethodView::methodNameSelected() const
{
    return m_methodSegmentedControl ? m_methodSegmentedControl->titleForSegment(int(methodSelected())) : QString();
}

void TNCargoPaymentMethodView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNCargoPaymentMethodView::layoutParts()
{
    const int w = width();
    const int h = height();
    const int controlHeight = m_methodSegmentedControl->sizeHint().height();
    const int controlTop = (h - controlHeight) / 2;
    // The width is clamped at 0. With w = 320 the control is 320 - 50 - 80 = 190 px wide, and any
    // width below 130 gives 0.
    m_methodSegmentedControl->setGeometry(
        kCargoPaymentMethodViewControlLeft, controlTop,
        std::max(0, w - kCargoPaymentMethodViewControlRight - kCargoPaymentMethodViewControlLeft), controlHeight);
    // The title and the help button share this middle line, so their centres align with the
    // control's centre.
    const int centre = controlTop + controlHeight / 2;
    const int titleHeight = m_titleLabel->sizeHint().height();
    // The title fills the 72 px from the left margin up to the control's left edge.
    m_titleLabel->setGeometry(kCargoPaymentMethodViewMargin, centre - titleHeight / 2,
                              kCargoPaymentMethodViewControlLeft - kCargoPaymentMethodViewMargin, titleHeight);
    // The help button sits 8 px in from the right. Its left edge at w - 38 leaves 12 px after the
    // control, which ends at w - 50.
    m_helpButton->setGeometry(w - kCargoPaymentMethodViewMargin - kHelpSize, centre - kHelpSize / 2, kHelpSize,
                              kHelpSize);
}

#include "moc_TNCargoPaymentMethodView.cpp"
