#pragma once
// The home's first row: the banner carousel of the last "index/home.do" pictures (placeholder "01.jpg", a new
// picture every 4 s, looping, page dots) with the waybill search field over its top.
#include <QStringList>

#include "lines/TNHomeSearchView.h"
#include "lines/TNHomeSearchViewDelegate.h"
#include "platform/ui/ImageCarousel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNHomeIntroCell : public tk::TableViewCell, public tk::ImageCarouselDelegate, public TNHomeSearchViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kBannerHeight = 189;
    static constexpr double kAutoScrollSeconds = 4.0;

    explicit TNHomeIntroCell(QWidget *parent = nullptr);

    TNHomeSearchView *searchView() const { return m_searchView; }
    tk::ImageCarousel *carousel() const { return m_carousel; }
    // A hidden view of "01.jpg" that nothing shows, made on first read.
    tk::ImageView *introImageView();

    TNHomeSearchViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNHomeSearchViewDelegate *delegate) { m_delegate = delegate; }

    // The banner's pictures, shown in this order.
    void setAdPhotos(const QStringList &adPhotos);

    // A tap on a banner picture: a console line only.
    void didSelectItemAtIndex(tk::ImageCarousel *carousel, int index) override;
    void didTouchUpSearchTextField() override;

protected:
    void initView();

private:
    TNHomeSearchView *m_searchView = nullptr;
    tk::ImageCarousel *m_carousel = nullptr;
    tk::ImageView *m_introImageView = nullptr;
    tk::WeakRef<TNHomeSearchViewDelegate> m_delegate;
};
