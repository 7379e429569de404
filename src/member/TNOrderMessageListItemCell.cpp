#include "member/TNOrderMessageListItemCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "member/TNOrderCargoText.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineView.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "util/TNColor.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNOrderMessageListItemCell)

namespace {
tk::Label *makeMessageLabel(const QString &name, int size, const QColor &color, QWidget *parent)
{
    auto *label = new tk::Label(parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(size));
    label->setTextColor(color);
    return label;
}
} // namespace

TNOrderMessageListItemCell::TNOrderMessageListItemCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    QWidget *content = contentView();
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("wl_thumb_icon.png")), content);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kIconSize, kIconSize);
    m_startCityLabel = makeMessageLabel(QStringLiteral("startCityLabel"), 14, TNUIColors::textGrey(), content);
    m_startCityLabel->setMinimumWidth(kCityMinWidth);
    m_toImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_address_to2.png")), content);
    m_toImageView->setObjectName(QStringLiteral("toImageView"));
    m_endCityLabel = makeMessageLabel(QStringLiteral("endCityLabel"), 14, TNUIColors::textGrey(), content);
    m_endCityLabel->setMinimumWidth(kCityMinWidth);
    m_statusLabel = makeMessageLabel(QStringLiteral("statusLabel"), 14, TNColor::colorWithRGB(0x008EFF), content);
    m_cargoLabel = makeMessageLabel(QStringLiteral("cargoLabel"), 14, TNUIColors::textGrey(), content);
    m_orderNoLabel = makeMessageLabel(QStringLiteral("orderNoLabel"), 13, TNUIColors::titleGrey(), content);
    m_orderNoLabel->setNumberOfLines(0);

    auto *cities = new QHBoxLayout;
    cities->setSpacing(kMargin);
    cities->addWidget(m_startCityLabel);
    cities->addWidget(m_toImageView, 0, Qt::AlignVCenter);
    cities->addWidget(m_endCityLabel);
    cities->addStretch(1);
    cities->addWidget(m_statusLabel);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(kMargin);
    texts->addLayout(cities);
    texts->addWidget(m_cargoLabel);
    texts->addWidget(m_orderNoLabel);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    row->setSpacing(kMargin);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    TNBottomLine::addBottomLine(content, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

void TNOrderMessageListItemCell::setMessage(const std::shared_ptr<TNOrderMessage> &message)
{
    m_message = message;
    const std::shared_ptr<TNOrderInfo> order = message ? message->bizObject() : nullptr;
    const std::shared_ptr<TNLine> line = order ? order->line() : nullptr;
    m_startCityLabel->setText(TNStringUtils::trimToEmpty(line ? line->startCity() : QString()));
    m_endCityLabel->setText(TNStringUtils::trimToEmpty(line ? line->endCity() : QString()));
    m_cargoLabel->setText(order ? TNOrderCargoText::of(*order) : QString());
    m_orderNoLabel->setText(message ? message->content() : QString());
    m_statusLabel->setText(order ? order->outer_status_name() : QString());
}

#include "moc_TNOrderMessageListItemCell.cpp"
