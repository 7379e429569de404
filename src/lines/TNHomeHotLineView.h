#pragma once
// One hot-line card: a title, the route "start - end", the price per unit for heavy and for light cargo, and the
// line's picture at the bottom right.
#include <memory>

#include "model/TNLineVo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNHomeHotLineView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 60;
    static constexpr int kInset = 8;
    static constexpr int kGap = 4;

    explicit TNHomeHotLineView(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *addressLabel() const { return m_addressLabel; }
    tk::Label *heavyPriceLabel() const { return m_heavyPriceLabel; }
    tk::Label *lightPriceLabel() const { return m_lightPriceLabel; }
    tk::ImageView *lineImageView() const { return m_lineImageView; }

    std::shared_ptr<TNLineVo> lineVo() const { return m_lineVo; }
    // Keeps the hot line and fills the card.
    void setLineVo(const std::shared_ptr<TNLineVo> &lineVo);
    void setTitle(const QString &title);
    // The price line of a transport category as HTML (grey name and unit, red price with two decimals); ""
    // when the line has no offer of that category. The server's name and unit are escaped.
    QString priceDesc(qint64 code) const;

protected:
    void initView();

private:
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_addressLabel = nullptr;
    tk::Label *m_heavyPriceLabel = nullptr;
    tk::Label *m_lightPriceLabel = nullptr;
    tk::ImageView *m_lineImageView = nullptr;
    std::shared_ptr<TNLineVo> m_lineVo;
};
