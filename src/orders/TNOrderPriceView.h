#pragma once
// The freight box of the order detail's time row: the price with two decimals over a "运费(元)" band, or "待确认"
// while the freight is below one yuan or not known.
#include <optional>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNOrderPriceView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 30;
    static constexpr int kMinimumWidth = 100;
    static constexpr int kBorderWidth = 2;

    explicit TNOrderPriceView(QWidget *parent = nullptr);

    void setPrice(std::optional<double> price);
    // What setPrice shows.
    static QString priceText(std::optional<double> price);

    tk::Label *priceLabel() const { return m_priceLabel; }
    tk::Label *titleLabel() const { return m_titleLabel; }

private:
    tk::Label *m_priceLabel = nullptr;
    tk::Label *m_titleLabel = nullptr;
};
