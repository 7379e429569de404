/*
 * Builds the order summary row: the order icon beside a two-by-two grid of captions and values,
 * all in 14 pt system font, with the amount in a color of its own. The constructor lays everything
 * out once. setOrderInfo keeps the order and rewrites only the two value labels, so it is safe to
 * call again each time the table configures the row.
 */
#include "orders/TNOrderPaymentHeaderCell.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "model/TNBaseBean.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

// Makes the class known by its name, which is how the payment screen's cell id list refers to this
// row.
TK_REGISTER_CLASS(TNOrderPaymentHeaderCell)

namespace {
constexpr int kHeaderMargin = 8;

tk::Label *makeHeaderLabel(QWidget *parent, const QString &name, const QString &text, quint32 rgb)
{
    auto *label = new tk::Label(text, parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNColor::colorWithRGB(rgb));
    return label;
}
} // namespace

TNOrderPaymentHeaderCell::TNOrderPaymentHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // The header is not a channel: tapping it maps to Channel::None in the screen, so it shows no
    // highlight.
    setSelectionStyle(SelectionStyle::None);
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("order_pay_icon.png")), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_orderNoLabel = makeHeaderLabel(contentView(), QStringLiteral("orderNoLabel"), QStringLiteral("订单编号:"), 0x666666);
    m_orderPriceLabel =
        makeHeaderLabel(contentView(), QStringLiteral("orderPriceLabel"), QStringLiteral("订单总金额:"), 0x666666);
    m_noLabel = makeHeaderLabel(contentView(), QStringLiteral("noLabel"), QString(), 0x666666);
    m_priceLabel = makeHeaderLabel(contentView(), QStringLiteral("priceLabel"), QString(), 0xEA5451);

    // Captions in one column, values in the next: the number starts where the amount starts.
    auto *texts = new QGridLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setHorizontalSpacing(kHeaderMargin);
    texts->setVerticalSpacing(kHeaderMargin);
    texts->addWidget(m_orderNoLabel, 0, 0);
    texts->addWidget(m_noLabel, 0, 1);
    texts->addWidget(m_orderPriceLabel, 1, 0);
    texts->addWidget(m_priceLabel, 1, 1);
    // Only the value column stretches, so each caption keeps its natural width and both values
    // start at the same x.
    texts->setColumnStretch(1, 1);

    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kHeaderMargin, kHeaderMargin, kHeaderMargin, kHeaderMargin);
    row->setSpacing(kHeaderMargin);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
}

void TNOrderPaymentHeaderCell::setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    m_orderInfo = orderInfo;
    // With no order, the number label is emptied rather than left showing a previous order's
    // number.
    m_noLabel->setText(orderInfo ? orderInfo->id() : QString());
    // A missing order is handled like a missing payAmount: both reach format as nullopt.
    m_priceLabel->setText(TNBaseBean::format(orderInfo ? orderInfo->payAmount() : std::nullopt));
}

#include "moc_TNOrderPaymentHeaderCell.cpp"
