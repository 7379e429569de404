#include "member/TNOrderCardCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "member/TNOrderCargoText.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineView.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "util/TNStringUtils.h"

namespace {
tk::Label *makeCardLabel(const QString &name, int size, const QColor &color, QWidget *parent)
{
    auto *label = new tk::Label(parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(size));
    label->setTextColor(color);
    return label;
}
} // namespace

TNOrderCardCell::TNOrderCardCell(const Look &look, QWidget *parent) : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    QWidget *content = contentView();
    m_iconImageView = new tk::ImageView(tk::Image::named(look.icon), content);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kIconSize, kIconSize);
    m_startCityLabel = makeCardLabel(QStringLiteral("startCityLabel"), 14, TNUIColors::textGrey(), content);
    m_startCityLabel->setMinimumWidth(kCityMinWidth);
    m_toImageView = new tk::ImageView(tk::Image::named(QStringLiteral("icon_address_to2.png")), content);
    m_toImageView->setObjectName(QStringLiteral("toImageView"));
    m_endCityLabel = makeCardLabel(QStringLiteral("endCityLabel"), 14, TNUIColors::textGrey(), content);
    m_endCityLabel->setMinimumWidth(kCityMinWidth);
    m_markLabel = makeCardLabel(look.markName, 14, look.markColor, content);
    m_cargoLabel = makeCardLabel(QStringLiteral("cargoLabel"), 14, TNUIColors::textGrey(), content);
    m_footLabel = makeCardLabel(look.footName, look.footSize, TNUIColors::titleGrey(), content);

    auto *cities = new QHBoxLayout;
    cities->setSpacing(kMargin);
    cities->addWidget(m_startCityLabel);
    cities->addWidget(m_toImageView, 0, Qt::AlignVCenter);
    cities->addWidget(m_endCityLabel);
    cities->addStretch(1);
    cities->addWidget(m_markLabel);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(kMargin);
    texts->addLayout(cities);
    texts->addWidget(m_cargoLabel);
    texts->addWidget(m_footLabel);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    row->setSpacing(kMargin);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    TNBottomLine::addBottomLine(content, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

void TNOrderCardCell::showOrder(const TNOrderInfo *order)
{
    const std::shared_ptr<TNLine> line = order ? order->line() : nullptr;
    m_startCityLabel->setText(TNStringUtils::trimToEmpty(line ? line->startCity() : QString()));
    m_endCityLabel->setText(TNStringUtils::trimToEmpty(line ? line->endCity() : QString()));
    m_cargoLabel->setText(order ? TNOrderCargoText::of(*order) : QString());
}

#include "moc_TNOrderCardCell.cpp"
