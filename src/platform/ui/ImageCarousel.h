#pragma once
// An auto-scrolling carousel of remote pictures with a page control: a placeholder until pictures are given
// (and while each loads), a move to the next picture every autoScrollTimeInterval seconds, in a loop, and the
// index of a tapped picture told to the delegate.
#include "platform/foundation/RepeatingTimer.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class QStackedLayout;

namespace tk {

class ImageCarousel;
class ImageView;
class PageControl;

class ImageCarouselDelegate
{
public:
    virtual ~ImageCarouselDelegate() = default;
    virtual void didSelectItemAtIndex(ImageCarousel *carousel, int index) = 0;
};

class ImageCarousel : public View
{
    Q_OBJECT
public:
    explicit ImageCarousel(QWidget *parent = nullptr);
    ImageCarousel(const QRect &frame, ImageCarouselDelegate *delegate, const Image &placeholder,
                  QWidget *parent = nullptr);

    void setDelegate(ImageCarouselDelegate *delegate) { m_delegate = delegate; }
    ImageCarouselDelegate *delegate() const { return m_delegate.get(); }

    QStringList imageURLStrings() const { return m_urls; }
    // Shows the pictures in this order, from the first.
    void setImageURLStrings(const QStringList &urls);
    Image placeholderImage() const { return m_placeholder; }
    void setPlaceholderImage(const Image &image);

    double autoScrollTimeInterval() const { return m_interval; }
    void setAutoScrollTimeInterval(double seconds);
    bool autoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool on);
    bool infiniteLoop() const { return m_loop; }
    void setInfiniteLoop(bool loop) { m_loop = loop; }
    bool isAutoScrolling() const { return m_timer.isActive(); }

    int currentIndex() const { return m_index; }
    int numberOfItems() const { return int(m_urls.size()); }
    // The move the timer makes: the next picture, after the last the first again (or stays, without loop).
    void scrollToNext();
    void scrollToIndex(int index);

    PageControl *pageControl() const { return m_pageControl; }
    // The picture view shown for an index (the placeholder's view when there are no pictures).
    ImageView *imageViewAt(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void restartTimer();
    void placePageControl();

    WeakRef<ImageCarouselDelegate> m_delegate;
    QStringList m_urls;
    Image m_placeholder;
    double m_interval = 4.0;
    bool m_autoScroll = true;
    bool m_loop = true;
    int m_index = 0;
    fd::RepeatingTimer m_timer{4.0, nullptr}; // follows the clock (fd::Clock) that tests set
    QList<ImageView *> m_views;
    QStackedLayout *m_stack;
    PageControl *m_pageControl;
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace tk
