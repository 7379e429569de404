#include "orders/TNOrderPriceView.h"

#include <QVBoxLayout>
#include <cfloat>
#include <cmath>

#include "orders/TNOrderNumbers.h"
#include "ui/TNUIColors.h"
#include "util/TNColor.h"
#include "util/TNStringUtils.h"
#include "ui/TNRowLabel.h"

TNOrderPriceView::TNOrderPriceView(QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("priceView"));
    setCornerRadius(5);
    setBorderWidth(kBorderWidth);
    setBorderColor(TNColor::colorWithRGB(0xD6D2B3));
    setClipsToBounds(true);
    setMinimumWidth(kMinimumWidth);
    auto *column = new QVBoxLayout(this);
    // Inside the border: the "运费(元)" band's colour must not cover it.
    column->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    column->setSpacing(0);
    m_priceLabel = TNRowLabel::make(this, QStringLiteral("priceLabel"), TNColor::colorWithRGB(0xA68215));
    m_priceLabel->setTextAlignment(Qt::AlignCenter);
    m_priceLabel->setContentsMargins(8, 0, 8, 0);
    m_titleLabel = TNRowLabel::make(this, QStringLiteral("priceTitleLabel"), TNUIColors::titleGrey(),
                                    QStringLiteral("运费(元)"));
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setBackgroundColor(TNColor::colorWithRGB(0xF5F2D8));
    m_titleLabel->setFixedHeight(kTitleHeight);
    column->addWidget(m_priceLabel, 1);
    column->addWidget(m_titleLabel);
}

QString TNOrderPriceView::priceText(std::optional<double> price)
{
    if (!price || TNOrderNumbers::wholePart(*price) < 1)
        return QStringLiteral("待确认");
    // Two decimals of the single-precision value, as the service's amounts show; a value past float's range
    // keeps its double (a float cannot hold it).
    const double value = *price <= double(FLT_MAX) ? double(float(*price)) : *price;
    return TNStringUtils::fixed2(value);
}

void TNOrderPriceView::setPrice(std::optional<double> price) { m_priceLabel->setText(priceText(price)); }

#include "moc_TNOrderPriceView.cpp"
