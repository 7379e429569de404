/*
 * Builds and fills one hot-line card. initView creates the title, route and two price labels and
 * the square picture, then places a label column beside the picture. setLineVo stores the vo first
 * because priceDesc reads m_lineVo to find the offers for category codes 0 and 1. Each price's
 * HTML passes through attributed before it reaches a label, and the picture is fetched by the
 * shared remote image loader with a bundled placeholder.
 */
#include "lines/TNHomeHotLineView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"
#include "util/TNColor.h"
#include "util/TNString.h"
#include "util/TNStringUtils.h"

namespace {
// The HTML of an attributed text, as the labels take it.
QString attributed(const QString &html)
{
    const auto fragment = TNString::html2AttributedString(html);
    // Returns an empty string when the conversion gives nothing, so the label is emptied rather
    // than left with old text.
    return fragment ? fragment->toHtml() : QString();
}
} // namespace

TNHomeHotLineView::TNHomeHotLineView(QWidget *parent) : tk::View(parent) { initView(); }

void TNHomeHotLineView::initView()
{
    m_titleLabel = new tk::Label(QStringLiteral(" "), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::boldSystem(13));
    m_titleLabel->setTextColor(TNColor::colorWithRGB(0xE95555));
    m_addressLabel = new tk::Label(QStringLiteral(" "), this);
    m_addressLabel->setObjectName(QStringLiteral("addressLabel"));
    m_addressLabel->setFont(tk::Font::system(12));
    m_addressLabel->setTextColor(TNColor::colorWithRGB(0x666666));
    m_addressLabel->setNumberOfLines(1);
    m_addressLabel->setAdjustsFontSizeToFitWidth(true);
    // A long route may shrink to 0.7 of 12, about 8.4 points, to stay on one line.
    m_addressLabel->setMinimumScaleFactor(0.7);
    auto priceLabel = [this](const QString &name) {
        auto *label = new tk::Label(this);
        label->setObjectName(name);
        // The HTML's size 3 is this font's size, as an HTML text's default of 12 points on the phone.
        label->setFont(tk::Font::system(12));
        // Starts with the HTML of a space, as the title and route labels start with a space.
        label->setHtml(attributed(QStringLiteral(" ")));
        label->setNumberOfLines(1);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.8);
        return label;
    };
    m_heavyPriceLabel = priceLabel(QStringLiteral("heavyPriceLabel"));
    m_lightPriceLabel = priceLabel(QStringLiteral("lightPriceLabel"));
    m_lineImageView = new tk::ImageView(this);
    m_lineImageView->setObjectName(QStringLiteral("lineImageView"));
    m_lineImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    // A square of 60 by 60 that keeps its size in the row.
    m_lineImageView->setFixedSize(kPictureWidth, kPictureWidth);
    // Laid out from the bottom up: the picture at the bottom right, the price lines and the route above each
    // other at the left, the title at the top.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *column = new QVBoxLayout;
    // An inset of 8 at the left and top, none at the right, and 4 at the bottom.
    column->setContentsMargins(kInset, kInset, 0, kGap);
    column->setSpacing(0);
    column->addWidget(m_titleLabel);
    column->addSpacing(kInset);
    // The stretch keeps the title at the top and pushes the route and prices to the bottom.
    column->addStretch(1);
    column->addWidget(m_addressLabel);
    column->addSpacing(kGap);
    column->addWidget(m_heavyPriceLabel);
    column->addSpacing(kGap);
    column->addWidget(m_lightPriceLabel);
    // A stretch factor of 1 gives the column all spare width, while the picture keeps its 60.
    row->addLayout(column, 1);
    row->addWidget(m_lineImageView, 0, Qt::AlignBottom);
}

void TNHomeHotLineView::setTitle(const QString &title) { m_titleLabel->setText(title); }

void TNHomeHotLineView::setLineVo(const std::shared_ptr<TNLineVo> &lineVo)
{
    m_lineVo = lineVo;
    // A null vo and a vo without a line both give a null line, so every read below is guarded.
    const std::shared_ptr<TNLine> line = lineVo ? lineVo->line() : nullptr;
    // A missing city shows as empty text.
    const QString start = line ? line->startCity() : QString();
    const QString end = line ? line->endCity() : QString();
    // With no line this shows " - ".
    m_addressLabel->setText(QStringLiteral("%1 - %2").arg(start, end));
    // Code 0 fills the heavy label and code 1 the light one. A category with no offer gives an
    // empty string.
    m_heavyPriceLabel->setHtml(attributed(priceDesc(0)));
    m_lightPriceLabel->setHtml(attributed(priceDesc(1)));
    // Only http(s) pictures are fetched; anything else keeps the placeholder.
    tk::RemoteImageLoader::shared()->setImage(m_lineImageView, line ? line->lineUrl() : QString(),
                                              tk::Image::named(QStringLiteral("promotion_pic2.png")));
}

QString TNHomeHotLineView::priceDesc(qint64 code) const
{
    // A missing vo and a missing offer for the code both end in an empty string.
    const std::shared_ptr<TNLineOffer> offer = m_lineVo ? m_lineVo->offerOfTransportCategoryCode(code) : nullptr;
    if (!offer)
        return QString();
    // A missing price shows as 0. For example, name 重货, price 12.5 and unit 吨 give "重货: 12.50/吨",
    // with grey name and unit and a red price.
    const float price = float(offer->price().value_or(0));
    return QStringLiteral("<font size='3' color='#888888'>%1: </font><font size='3' color='red'>%2</font>"
                          "<font size='3' color='#888888'>/%3</font>")
        .arg(offer->transportCategoryName().toHtmlEscaped(), TNStringUtils::fixed2(double(price)),
             offer->unit().toHtmlEscaped());
}

#include "moc_TNHomeHotLineView.cpp"
