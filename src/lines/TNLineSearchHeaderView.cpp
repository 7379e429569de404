/*
 * Builds and lays out the panel for a found line. initView makes every label and picture with
 * placeholder texts. updateViewWithData swaps in the response's texts, or blanks them when given
 * null, and lays out again; resizeEvent also lays out. layoutViews places everything from the
 * bottom edge upward and sizes each item from its current size hint, so every text gets the room
 * its present content asks for.
 */
#include "lines/TNLineSearchHeaderView.h"

#include "lines/TNLineSearchResponse.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace {
// Every panel text starts with the shared panel colour and the 14-point system font; callers
// change the font afterwards where needed.
tk::Label *panelLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new tk::Label(text, parent);
    label->setObjectName(name);
    label->setTextColor(TNLineSearchHeaderView::textColor());
    label->setFont(tk::Font::system(14));
    return label;
}

tk::ImageView *panelImage(const QString &image, const QString &name, QWidget *parent)
{
    auto *view = new tk::ImageView(tk::Image::named(image), parent);
    view->setObjectName(name);
    return view;
}

// A view's own size; labels and pictures size themselves as the phone's intrinsic sizes do. Labels get two
// points more than their whole-pixel text width, which rounds the fractional advance down.
QSize sizeOf(QWidget *view, const QSize &fallback = QSize())
{
    QSize hint = view->sizeHint();
    if (qobject_cast<tk::Label *>(view))
        hint.rwidth() += 2;
    // The fallback is used only when the hint is empty and a valid fallback was passed; otherwise
    // the hint is returned, even if empty.
    return hint.isEmpty() && fallback.isValid() ? fallback : hint;
}
} // namespace

TNLineSearchHeaderView::TNLineSearchHeaderView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    if (frame.isValid())
        setGeometry(frame);
    initView();
}

void TNLineSearchHeaderView::initView()
{
    m_timeLabel = panelLabel(QStringLiteral("时效: 2-3天"), QStringLiteral("timeLabel"), this);
    m_heavyPriceLabel = panelLabel(QStringLiteral("重货: 0.85元/公斤"), QStringLiteral("heavyPriceLabel"), this);
    m_lightPriceLabel = panelLabel(QStringLiteral("泡货: 190元/立方"), QStringLiteral("lightPriceLabel"), this);
    m_distanceLabel = panelLabel(QStringLiteral("距离: 1200公里"), QStringLiteral("distanceLabel"), this);
    m_distanceLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Produces cert_icon_01.png to cert_icon_04.png, named lineIcon1ImageView to
    // lineIcon4ImageView.
    for (int i = 0; i < 4; ++i)
        m_lineIcons[i] = panelImage(QStringLiteral("cert_icon_0%1.png").arg(i + 1),
                                    QStringLiteral("lineIcon%1ImageView").arg(i + 1), this);
    m_amountIconImageView = panelImage(QStringLiteral("icon_cost.png"), QStringLiteral("amountIconImageView"), this);
    m_amountBackgroundImageView =
        panelImage(QStringLiteral("cost_bg.png"), QStringLiteral("amountBackgroundImageView"), this);
    m_amountTitleLabel = panelLabel(QStringLiteral("预计费用"), QStringLiteral("amountTitleLabel"), this);
    m_amountTitleLabel->setFont(tk::Font::system(12));
    m_amountLabel = panelLabel(QStringLiteral("1200.00"), QStringLiteral("amountLabel"), this);
    m_amountLabel->setFont(tk::Font::system(20));
    // The picture lies under the texts drawn on it.
    m_amountBackgroundImageView->lower();
    layoutViews();
}

void TNLineSearchHeaderView::updateViewWithData(const TNLineSearchResponse *data)
{
    // A null response blanks all five texts, placeholders included; the icons and the estimate
    // title stay.
    m_timeLabel->setText(data ? data->timeDesc() : QString());
    m_heavyPriceLabel->setText(data ? data->priceDescOfTransportCategoryCode(0) : QString());
    m_lightPriceLabel->setText(data ? data->priceDescOfTransportCategoryCode(1) : QString());
    m_distanceLabel->setText(data ? data->distanceDesc() : QString());
    m_amountLabel->setText(data ? data->amountDesc() : QString());
    layoutViews();
}

void TNLineSearchHeaderView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutViews();
}

void TNLineSearchHeaderView::layoutViews()
{
    const int w = width();
    const int h = height();
    auto place = [](QWidget *view, int x, int y, const QSize &size) { view->setGeometry(x, y, size.width(), size.height()); };

    // Price lines at the lower left, bottom up: time, light price, heavy price.
    QSize s = sizeOf(m_timeLabel);
    // Each price line is placed from the one below it, so this order must be kept: time first,
    // then light, then heavy.
    place(m_timeLabel, 16, h - 8 - s.height(), s);
    s = sizeOf(m_lightPriceLabel);
    place(m_lightPriceLabel, 16, m_timeLabel->y() - 8 - s.height(), s);
    s = sizeOf(m_heavyPriceLabel);
    place(m_heavyPriceLabel, 16, m_lightPriceLabel->y() - 8 - s.height(), s);

    // Certificate icons at the lower right, 1 to 4 from left to right, 6 apart; the distance above them.
    int right = w - 16;
    // Runs from the rightmost icon leftward, so each icon's right edge is 6 left of the previous
    // icon's left edge. With 16-point icons in a 375-wide view, icon 4 spans 343 to 359, and icon
    // 3 ends at 337.
    for (int i = 3; i >= 0; --i) {
        s = sizeOf(m_lineIcons[i], QSize(16, 16));
        place(m_lineIcons[i], right - s.width(), h - 16 - s.height(), s);
        right = m_lineIcons[i]->x() - 6;
    }
    s = sizeOf(m_distanceLabel);
    // Right-aligned to the same 16 margin, with its bottom 8 above the top of icon 4.
    place(m_distanceLabel, w - 16 - s.width(), m_lineIcons[3]->y() - 8 - s.height(), s);

    // The estimate on its picture, centred, 20 above the heavy price.
    s = sizeOf(m_amountBackgroundImageView, QSize(150, 66));
    // Needs the heavy price already placed: the picture's bottom sits 20 above the heavy price's
    // top.
    place(m_amountBackgroundImageView, (w - s.width()) / 2, m_heavyPriceLabel->y() - 20 - s.height(), s);
    const QRect picture = m_amountBackgroundImageView->geometry();
    s = sizeOf(m_amountLabel);
    place(m_amountLabel, (picture.x() + picture.width() / 2) - s.width() / 2, picture.top() + 8, s);
    s = sizeOf(m_amountTitleLabel);
    // picture.bottom() is the last pixel row, so adding 1 gives the bottom edge; the title ends 8
    // above it. The title is centred 16 right of the picture's centre, which leaves room for the
    // icon on its left.
    place(m_amountTitleLabel, (picture.x() + picture.width() / 2) + 16 - s.width() / 2, picture.bottom() + 1 - 8 - s.height(), s);
    s = sizeOf(m_amountIconImageView, QSize(14, 14));
    // Needs the title placed first: the icon sits 4 left of the title and is centred on the
    // title's vertical middle.
    place(m_amountIconImageView, m_amountTitleLabel->x() - 4 - s.width(),
          (m_amountTitleLabel->y() + m_amountTitleLabel->height() / 2) - s.height() / 2, s);
}

#include "moc_TNLineSearchHeaderView.cpp"
