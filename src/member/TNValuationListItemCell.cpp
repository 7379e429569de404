#include "member/TNValuationListItemCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "member/TNOrderCargoText.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineView.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "util/TNColor.h"
#include "util/TNDate.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNValuationListItemCell)

namespace {
tk::Label *makeItemLabel(const QString &name, const QColor &color, QWidget *parent)
{
    auto *label = new tk::Label(parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(color);
    return label;
}
} // namespace

TNValuationListItemCell::TNValuationListItemCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    QWidget *content = contentView();
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("rated_thumb_icon.png")), content);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kIconSize, kIconSize);
    m_startCityLabel = makeItemLabel(QStringLiteral("startCityLabel"), TNUIColors::textGrey(), content);
    m_startCityLabel->setMinimumWidth(kCityMinWidth);
    m_toImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_address_to2.png")), content);
    m_toImageView->setObjectName(QStringLiteral("toImageView"));
    m_endCityLabel = makeItemLabel(QStringLiteral("endCityLabel"), TNUIColors::textGrey(), content);
    m_endCityLabel->setMinimumWidth(kCityMinWidth);
    m_valuationLabel = makeItemLabel(QStringLiteral("valuationLabel"), gradeColor(nullptr), content);
    m_cargoLabel = makeItemLabel(QStringLiteral("cargoLabel"), TNUIColors::textGrey(), content);
    m_createTimeLabel = makeItemLabel(QStringLiteral("createTimeLabel"), TNUIColors::titleGrey(), content);

    auto *cities = new QHBoxLayout;
    cities->setSpacing(kMargin);
    cities->addWidget(m_startCityLabel);
    cities->addWidget(m_toImageView, 0, Qt::AlignVCenter);
    cities->addWidget(m_endCityLabel);
    cities->addStretch(1);
    cities->addWidget(m_valuationLabel);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(kMargin);
    texts->addLayout(cities);
    texts->addWidget(m_cargoLabel);
    texts->addWidget(m_createTimeLabel);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    row->setSpacing(kMargin);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    TNBottomLine::addBottomLine(content, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

QColor TNValuationListItemCell::gradeColor(const std::shared_ptr<TNOrderValuation> &valuation)
{
    if (!valuation)
        return TNColor::colorWithRGB(0x008EFF);
    if (valuation->level() == QLatin1String("GOOD"))
        return TNColor::colorWithRGB(0x00A723);
    if (valuation->level() == QLatin1String("MIDDLE"))
        return TNColor::colorWithRGB(0xFF9801);
    return TNColor::colorWithRGB(0xFD2100);
}

void TNValuationListItemCell::setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    m_orderInfo = orderInfo;
    const std::shared_ptr<TNLine> line = orderInfo ? orderInfo->line() : nullptr;
    m_startCityLabel->setText(TNStringUtils::trimToEmpty(line ? line->startCity() : QString()));
    m_endCityLabel->setText(TNStringUtils::trimToEmpty(line ? line->endCity() : QString()));
    m_createTimeLabel->setText(
        orderInfo ? TNDate::stringWithDateFormat(orderInfo->order_time(), QStringLiteral("yyyy-MM-dd")) : QString());
    m_cargoLabel->setText(orderInfo ? TNOrderCargoText::of(*orderInfo) : QString());
    const std::shared_ptr<TNOrderValuation> valuation = orderInfo ? orderInfo->valuation() : nullptr;
    m_valuationLabel->setText(TNOrderValuation::levelNameOf(valuation));
    m_valuationLabel->setTextColor(gradeColor(valuation));
}

#include "moc_TNValuationListItemCell.cpp"
