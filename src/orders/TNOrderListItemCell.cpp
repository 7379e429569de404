/*
 * Draws one waybill row as a white card on the page background, split by hairlines into three
 * parts. The top part has the route cities and status, the middle the first cargo's picture and
 * texts, and the bottom the time limit and a pay button. It is filled either from a list row,
 * whose order is read from JSON on each set and not kept, or from an order object; both paths go
 * through fill. The pay button shows only for orders waiting for payment and reports taps to the
 * delegate with the cell's order.
 */
#include "orders/TNOrderListItemCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineView.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Screen.h"
#include "ui/TNCargoListItemCell.h"
#include "ui/TNUIColors.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNOrderListItemCell)

namespace {
constexpr int kOrderListItemCellMargin = 8;
constexpr int kCityMaxWidth = 100;
constexpr int kArrowSize = 24;
constexpr int kTextLeft = 88;
constexpr int kOrderListItemCellButtonWidth = 70;
constexpr int kOrderListItemCellButtonHeight = 28;

// Makes the horizontal line, one screen hairline thick in line grey, that separates the card's
// parts.
tk::LineView *hairline(QWidget *parent)
{
    return new tk::LineView(Qt::Horizontal, TNUIColors::lineGrey(), tk::Screen::hairline(), parent);
}
} // namespace

TNOrderListItemCell::TNOrderListItemCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    // The grey content behind the white card is what shows in the kGap above each card.
    contentView()->setBackgroundColor(TNUIColors::pageBackground());
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setBackgroundColor(Qt::white);
    m_topView = new tk::View(m_containerView);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setFixedHeight(kTopHeight);
    m_topView->addLine(tk::ViewDecoration::Edge::Top, TNUIColors::lineGrey(), 0.5);
    m_middleView = new tk::View(m_containerView);
    m_middleView->setObjectName(QStringLiteral("middleView"));
    m_middleView->setFixedHeight(kMiddleHeight);
    m_bottomView = new tk::View(m_containerView);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_bottomView->setFixedHeight(kBottomHeight);
    buildTop();
    buildMiddle();
    buildBottom();

    auto *card = new QVBoxLayout(m_containerView);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(0);
    card->addWidget(m_topView);
    card->addWidget(hairline(m_containerView));
    card->addWidget(m_middleView);
    card->addWidget(hairline(m_containerView));
    card->addWidget(m_bottomView);
    card->addWidget(hairline(m_containerView));

    auto *row = new QVBoxLayout(contentView());
    // kGap at the top is the only margin, so the card spans the full width and height below it.
    row->setContentsMargins(0, kGap, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_containerView);
}

tk::Label *TNOrderListItemCell::makeLabel(QWidget *parent, const QString &name)
{
    auto *label = new tk::Label(parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    return label;
}

void TNOrderListItemCell::buildTop()
{
    m_addressImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_order3.png")), m_topView);
    m_addressImageView->setObjectName(QStringLiteral("addressImageView"));
    m_senderCityLabel = makeLabel(m_topView, QStringLiteral("senderCityLabel"));
    m_toIconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_address_to2.png")), m_topView);
    m_toIconImageView->setObjectName(QStringLiteral("toIconImageView"));
    m_toIconImageView->setFixedSize(kArrowSize, kArrowSize);
    m_receiverCityLabel = makeLabel(m_topView, QStringLiteral("receiverCityLabel"));
    // City names are capped at 100 points and may shrink to 60 % of their font to fit.
    for (tk::Label *city : {m_senderCityLabel, m_receiverCityLabel}) {
        city->setMaximumWidth(kCityMaxWidth);
        city->setAdjustsFontSizeToFitWidth(true);
        city->setMinimumScaleFactor(0.6);
    }
    m_statusLabel = makeLabel(m_topView, QStringLiteral("statusLabel"));

    auto *top = new QHBoxLayout(m_topView);
    top->setContentsMargins(kOrderListItemCellMargin, 0, 16, 0);
    top->setSpacing(kOrderListItemCellMargin);
    top->addWidget(m_addressImageView, 0, Qt::AlignVCenter);
    top->addWidget(m_senderCityLabel, 0, Qt::AlignVCenter);
    top->addWidget(m_toIconImageView, 0, Qt::AlignVCenter);
    top->addWidget(m_receiverCityLabel, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(m_statusLabel, 0, Qt::AlignVCenter);
}

void TNOrderListItemCell::buildMiddle()
{
    // The thumbnail is a square of 90 % of the middle height, rounded to whole pixels.
    const int side = qRound(kMiddleHeight * 0.9);
    m_cargoImageView = new tk::ImageView(tk::Image::named(QStringLiteral("goods_thumb_default.png")), m_middleView);
    m_cargoImageView->setObjectName(QStringLiteral("cargoImageView"));
    m_cargoImageView->setFixedSize(side, side);
    m_cargoImageView->setContentMode(tk::ImageView::ContentMode::AspectFill);
    m_cargoImageView->setClipsToBounds(true);
    m_cargoNameLabel = makeLabel(m_middleView, QStringLiteral("cargoNameLabel"));
    // The cargo name may wrap to two lines and shrink to 60 %, pinned to the top of the text
    // column.
    m_cargoNameLabel->setNumberOfLines(2);
    m_cargoNameLabel->setWordWrap(true);
    m_cargoNameLabel->setAdjustsFontSizeToFitWidth(true);
    m_cargoNameLabel->setMinimumScaleFactor(0.6);
    m_cargoTypeLabel = makeLabel(m_middleView, QStringLiteral("cargoTypeLabel"));
    m_cargoNumberLabel = makeLabel(m_middleView, QStringLiteral("cargoNumberLabel"));
    m_cargoQuantityLabel = makeLabel(m_middleView, QStringLiteral("cargoQuantityLabel"));
    // The piece count and quantity may shrink only to 80 %.
    for (tk::Label *shrinking : {m_cargoNumberLabel, m_cargoQuantityLabel}) {
        shrinking->setAdjustsFontSizeToFitWidth(true);
        shrinking->setMinimumScaleFactor(0.8);
    }
    m_priceLabel = makeLabel(m_middleView, QStringLiteral("priceLabel"));

    const auto line = [](tk::Label *left, tk::Label *right) {
        auto *layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kOrderListItemCellMargin);
        layout->addWidget(left, 1, Qt::AlignVCenter);
        // In each line the right label keeps its width at the right edge, and the left one takes
        // the rest.
        layout->addWidget(right, 0, Qt::AlignVCenter | Qt::AlignRight);
        return layout;
    };
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, kOrderListItemCellMargin, kOrderListItemCellMargin, kOrderListItemCellMargin);
    texts->setSpacing(0);
    texts->addWidget(m_cargoNameLabel, 0, Qt::AlignTop);
    texts->addStretch(1);
    texts->addLayout(line(m_cargoTypeLabel, m_cargoNumberLabel));
    texts->addSpacing(kOrderListItemCellMargin);
    texts->addLayout(line(m_cargoQuantityLabel, m_priceLabel));

    auto *middle = new QHBoxLayout(m_middleView);
    middle->setContentsMargins(kOrderListItemCellMargin, 0, 0, 0);
    // The spacing is what remains of kTextLeft after the left margin and the thumbnail, so the
    // texts start 88 points from the middle part's left edge.
    middle->setSpacing(kTextLeft - kOrderListItemCellMargin - side);
    middle->addWidget(m_cargoImageView, 0, Qt::AlignVCenter);
    middle->addLayout(texts, 1);
}

void TNOrderListItemCell::buildBottom()
{
    m_deadlineLabel = makeLabel(m_bottomView, QStringLiteral("deadlineLabel"));
    m_actionButton = new tk::Button(tk::Button::Type::Custom, m_bottomView);
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setFixedSize(kOrderListItemCellButtonWidth, kOrderListItemCellButtonHeight);
    m_actionButton->setCornerRadius(5);
    m_actionButton->setTitleFont(tk::Font::system(14));
    // The button starts hidden; fill shows it only for an order waiting for payment.
    m_actionButton->hide();
    m_actionButton->addTarget(this, [this] { didTouchUpActionButton(); });

    auto *bottom = new QHBoxLayout(m_bottomView);
    bottom->setContentsMargins(kOrderListItemCellMargin, 0, kOrderListItemCellMargin, 0);
    bottom->setSpacing(kOrderListItemCellMargin);
    bottom->addWidget(m_deadlineLabel, 1, Qt::AlignVCenter);
    bottom->addWidget(m_actionButton, 0, Qt::AlignVCenter);
}

QString TNOrderListItemCell::priceText(const TNOrderInfo &order) { return priceText(order.price()); }

QString TNOrderListItemCell::priceText(std::optional<double> price)
{
    // The text is "运费: " followed by TNStringUtils::format of the optional price.
    return QStringLiteral("运费: ") + TNStringUtils::format(price);
}

QString TNOrderListItemCell::deadlineText(const TNOrderInfo &order)
{
    // logisticsInfo is called through a non-const reference. A null result counts as 0 hours.
    const std::shared_ptr<TNLogisticsInfo> logistics = const_cast<TNOrderInfo &>(order).logisticsInfo();
    return deadlineText(logistics ? logistics->expected_arrive_time() : 0);
}

QString TNOrderListItemCell::deadlineText(qint64 hours)
{
    // Anything below 1, including the 0 used for missing logistics, reads "时效: 待确认"; 48 reads "时效:
    // 48小时".
    return hours < 1 ? QStringLiteral("时效: 待确认") : QStringLiteral("时效: %1小时").arg(hours);
}

void TNOrderListItemCell::setOrderRow(const std::shared_ptr<const TNOrderListRow> &row)
{
    // Each setter clears the other source, so only one of m_row and m_orderInfo is set afterwards.
    m_orderInfo = nullptr;
    m_row = row;
    // The texts are read from the row's JSON now and not kept: the list holds no texts per order.
    const std::shared_ptr<TNOrderInfo> shown = row ? row->readOrder() : nullptr;
    // A null row, or a row whose JSON gives no order, fills the labels from a default order. A
    // reused cell is then not left with the last texts.
    fill(shown ? *shown : TNOrderInfo());
}

void TNOrderListItemCell::setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    m_row = nullptr;
    m_orderInfo = orderInfo;
    fill(orderInfo ? *orderInfo : TNOrderInfo());
}

void TNOrderListItemCell::fill(const TNOrderInfo &source)
{
    // The lazy getters make their empty parts, as reading a row of an order always did.
    auto &order = const_cast<TNOrderInfo &>(source);
    const QList<std::shared_ptr<TNCargos>> &cargos = order.cargos();
    // Only the first cargo is shown. Without cargos, the name and the three cargo texts come from
    // a default TNCargos.
    const std::shared_ptr<TNCargos> first = cargos.isEmpty() ? nullptr : cargos.first();
    const TNCargos none;
    const TNCargos &cargo = first ? *first : none;

    m_cargoNameLabel->setText(cargo.name());
    m_senderCityLabel->setText(order.sender() ? order.sender()->city() : QString());
    m_receiverCityLabel->setText(order.receiver() ? order.receiver()->city() : QString());
    m_priceLabel->setText(priceText(order));
    m_deadlineLabel->setText(deadlineText(order));
    m_cargoTypeLabel->setText(TNCargoListItemCell::typeText(cargo));
    m_cargoNumberLabel->setText(TNCargoListItemCell::countText(cargo));
    m_cargoQuantityLabel->setText(TNCargoListItemCell::quantityText(cargo));
    m_statusLabel->setText(order.outer_status_name());
    // The freight and the piece count keep their whole text; the texts on their left give way.
    for (tk::Label *right : {m_priceLabel, m_cargoNumberLabel})
        right->setMinimumWidth(right->fontMetrics().horizontalAdvance(right->text()) + 2);

    const QVariantList pictures = order.cargo_img();
    // The first picture URL, or an empty one when there are none, goes to the shared loader with
    // the default thumbnail passed alongside.
    tk::RemoteImageLoader::shared()->setImage(m_cargoImageView, pictures.isEmpty() ? QString()
                                                                                 : pictures.first().toString(),
                                              tk::Image::named(QStringLiteral("goods_thumb_default.png")));

    // A reused row keeps the title and tag of an earlier order, but hidden.
    if (order.isWaitingForPayment()) {
        // kPayTag marks the action. The delegate receives the button, so it can tell the action by
        // its tag.
        m_actionButton->setTag(kPayTag);
        m_actionButton->setTitle(QStringLiteral("立即付款"));
        m_actionButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
        m_actionButton->show();
    } else {
        m_actionButton->hide();
    }
}

void TNOrderListItemCell::didTouchUpActionButton()
{
    // Without a delegate the tap is dropped. Otherwise the delegate gets the button and whatever
    // orderInfo() returns for this cell.
    if (TNOrderListItemCellDelegate *d = delegate())
        d->didTouchUpOrderItemActionButton(m_actionButton, orderInfo());
}

#include "moc_TNOrderListItemCell.cpp"
