#pragma once
// The figures of a found line on the line search: heavy and light prices and transit time at the lower left,
// the carrier's certificate icons and the distance at the lower right, the estimated amount in the middle.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNLineSearchResponse;

class TNLineSearchHeaderView : public tk::View
{
    Q_OBJECT
public:
    explicit TNLineSearchHeaderView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    tk::Label *timeLabel() const { return m_timeLabel; }
    tk::Label *heavyPriceLabel() const { return m_heavyPriceLabel; }
    tk::Label *lightPriceLabel() const { return m_lightPriceLabel; }
    tk::Label *distanceLabel() const { return m_distanceLabel; }
    tk::ImageView *lineIcon1ImageView() const { return m_lineIcons[0]; }
    tk::ImageView *lineIcon2ImageView() const { return m_lineIcons[1]; }
    tk::ImageView *lineIcon3ImageView() const { return m_lineIcons[2]; }
    tk::ImageView *lineIcon4ImageView() const { return m_lineIcons[3]; }
    tk::ImageView *amountIconImageView() const { return m_amountIconImageView; }
    tk::ImageView *amountBackgroundImageView() const { return m_amountBackgroundImageView; }
    tk::Label *amountTitleLabel() const { return m_amountTitleLabel; }
    tk::Label *amountLabel() const { return m_amountLabel; }

    // Time, heavy price, light price, distance and estimate of the result (a missing offer: an empty line).
    void updateViewWithData(const TNLineSearchResponse *data);

    // White at 80 % opacity, the colour of every text of the line panels.
    static QColor textColor() { return QColor(255, 255, 255, 204); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();
    void layoutViews();

    tk::Label *m_timeLabel = nullptr;
    tk::Label *m_heavyPriceLabel = nullptr;
    tk::Label *m_lightPriceLabel = nullptr;
    tk::Label *m_distanceLabel = nullptr;
    tk::ImageView *m_lineIcons[4] = {};
    tk::ImageView *m_amountIconImageView = nullptr;
    tk::ImageView *m_amountBackgroundImageView = nullptr;
    tk::Label *m_amountTitleLabel = nullptr;
    tk::Label *m_amountLabel = nullptr;
};
