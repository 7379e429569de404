/*
 * Lays out the route: the start label at the left, the arrow icon centred, and the end label at
 * the right. Each label fills the space between the edge margin and the icon. setLine writes the
 * place texts; layoutParts recomputes positions on every resize.
 */
#include "ordering/TNCargoDestinationView.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

namespace {
constexpr int kCargoDestinationViewMargin = 8;
} // namespace

TNCargoDestinationView::TNCargoDestinationView(QWidget *parent) : tk::View(parent)
{
    m_startAddressLabel = makeLabel(QStringLiteral("startAddressLabel"), Qt::AlignLeft);
    m_endAddressLabel = makeLabel(QStringLiteral("endAddressLabel"), Qt::AlignRight);
    m_toImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_address_to.png")), this);
    m_toImageView->setObjectName(QStringLiteral("toImageView"));
    m_toImageView->setBackgroundColor(Qt::white);
    m_toImageView->setContentMode(tk::ImageView::ContentMode::Center);
    setMinimumHeight(kHeight);
}

tk::Label *TNCargoDestinationView::makeLabel(const QString &name, Qt::Alignment alignment)
{
    auto *label = new tk::Label(this);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    // A single line that shrinks its font down to 70% to fit before the text is cut.
    label->setNumberOfLines(1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.7);
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QString TNCargoDestinationView::placeText(const QString &province, const QString &city)
{
    // An exact text comparison: any difference in spelling or spacing gives the two-part form.
    if (province == city)
        return city;
    return QStringLiteral("%1  %2").arg(province, city);
}

void TNCargoDestinationView::setLine(const std::shared_ptr<TNLine> &line)
{
    m_line = line;
    // A null line clears both labels rather than leaving the last route.
    m_startAddressLabel->setText(line ? placeText(line->startProvince(), line->startCity()) : QString());
    m_endAddressLabel->setText(line ? placeText(line->endProvince(), line->endCity()) : QString());
}

void TNCargoDestinationView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNCargoDestinationView::layoutParts()
{
    const int w = width();
    const int h = height();
    const int iconLeft = (w - kIconSize) / 2;
    m_toImageView->setGeometry(iconLeft, (h - kIconSize) / 2, kIconSize, kIconSize);
    // Both labels use the start label's hint height and share one vertical centre.
    const int labelHeight = m_startAddressLabel->sizeHint().height();
    const int top = (h - labelHeight) / 2;
    // At w = 300 the icon starts at 135, the start label spans 8 to 127 and the end label spans
    // 173 to 292, both 119 wide.
    m_startAddressLabel->setGeometry(kCargoDestinationViewMargin, top,
                                     std::max(0, iconLeft - 2 * kCargoDestinationViewMargin), labelHeight);
    const int endLeft = iconLeft + kIconSize + kCargoDestinationViewMargin;
    m_endAddressLabel->setGeometry(endLeft, top, std::max(0, w - kCargoDestinationViewMargin - endLeft), labelHeight);
}

#include "moc_TNCargoDestinationView.cpp"
