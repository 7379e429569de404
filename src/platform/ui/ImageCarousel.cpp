/*
 * Shows one ImageView per URL in a stacked layout, only the current one visible, with a page
 * control laid over the bottom edge. rebuild() drops and recreates every view whenever the URLs or
 * the placeholder change; each picture goes through RemoteImageLoader with the placeholder, and a
 * single placeholder view stands in when there are no URLs. The repeating timer drives
 * scrollToNext(). Presses and releases on the carousel itself tell a horizontal swipe from a tap,
 * and a tap reports the current index to the delegate.
 */
#include "platform/ui/ImageCarousel.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RemoteImageLoader.h"

#include <QMouseEvent>
#include <QStackedLayout>

namespace tk {

namespace {
// Horizontal travel in pixels between press and release from which a release counts as a swipe
// rather than a tap.
const int kSwipeDistance = 30;
const int kPageControlHeight = 20;
} // namespace

ImageCarousel::ImageCarousel(QWidget *parent)
    : View(parent), m_stack(new QStackedLayout), m_pageControl(new PageControl(this))
{
    setObjectName(QStringLiteral("imageCarousel"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    setLayout(m_stack);
    m_pageControl->setHidesForSinglePage(true);
    connect(&m_timer, &fd::RepeatingTimer::fired, this, [this] { scrollToNext(); });
    // Run here so the carousel always has at least one view, the placeholder's, before any URLs
    // are given.
    rebuild();
}

ImageCarousel::ImageCarousel(const QRect &frame, ImageCarouselDelegate *delegate, const Image &placeholder,
                             QWidget *parent)
    : ImageCarousel(parent)
{
    setGeometry(frame);
    m_delegate = delegate;
    setPlaceholderImage(placeholder);
}

void ImageCarousel::setImageURLStrings(const QStringList &urls)
{
    m_urls = urls;
    m_index = 0;
    rebuild();
}

void ImageCarousel::setPlaceholderImage(const Image &image)
{
    m_placeholder = image;
    rebuild();
}

void ImageCarousel::setAutoScrollTimeInterval(double seconds)
{
    m_interval = seconds;
    restartTimer();
}

void ImageCarousel::setAutoScroll(bool on)
{
    m_autoScroll = on;
    restartTimer();
}

void ImageCarousel::rebuild()
{
    for (ImageView *view : std::as_const(m_views)) {
        m_stack->removeWidget(view);
        delete view;
    }
    m_views.clear();
    auto makeView = [this](int index) {
        auto *view = new ImageView(this);
        view->setObjectName(QStringLiteral("imageCarouselItem%1").arg(index));
        view->setContentMode(ImageView::ContentMode::AspectFill);
        view->setClipsToBounds(true);
        view->setAttribute(Qt::WA_TransparentForMouseEvents); // taps are the carousel's
        m_stack->addWidget(view);
        m_views << view;
        return view;
    };
    if (m_urls.isEmpty()) {
        makeView(0)->setImage(m_placeholder);
    } else {
        for (int i = 0; i < m_urls.size(); ++i)
            RemoteImageLoader::shared()->setImage(makeView(i), m_urls.at(i), m_placeholder);
    }
    m_pageControl->setNumberOfPages(int(m_urls.size()));
    // Keeps the index inside the new list; with no URLs the bound is 0, which is the placeholder's
    // view.
    scrollToIndex(qBound(0, m_index, qMax(0, int(m_urls.size()) - 1)));
    placePageControl();
    restartTimer();
}

void ImageCarousel::restartTimer()
{
    m_timer.stop();
    // With one picture or none there is nothing to move to, so the timer stays stopped.
    if (m_autoScroll && m_interval > 0 && m_urls.size() > 1) {
        m_timer.setInterval(m_interval);
        m_timer.start();
    }
}

void ImageCarousel::scrollToNext()
{
    if (m_urls.size() <= 1)
        return;
    int next = m_index + 1;
    // With 3 pictures at index 2, next is 3: in a loop it wraps to 0, otherwise the carousel stays
    // on the last picture.
    if (next >= m_urls.size()) {
        if (!m_loop)
            return;
        next = 0;
    }
    scrollToIndex(next);
}

void ImageCarousel::scrollToIndex(int index)
{
    if (index < 0 || index >= m_views.size())
        return;
    m_index = index;
    m_stack->setCurrentIndex(index);
    m_pageControl->setCurrentPage(index);
    m_pageControl->raise();
}

ImageView *ImageCarousel::imageViewAt(int index) const
{
    return m_views.value(index);
}

void ImageCarousel::placePageControl()
{
    // A 20-pixel strip 4 pixels above the bottom edge, e.g. y = 176 in a carousel 200 high; raised
    // so the picture views stay below it.
    m_pageControl->setGeometry(0, height() - kPageControlHeight - 4, width(), kPageControlHeight);
    m_pageControl->raise();
}

void ImageCarousel::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    placePageControl();
}

void ImageCarousel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressPos = event->position().toPoint();
    event->accept();
}

void ImageCarousel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const int dx = event->position().toPoint().x() - m_pressPos.x();
    if (qAbs(dx) >= kSwipeDistance && m_urls.size() > 1) {
        // A swipe moves one picture and starts the wait for the next move again.
        const int count = int(m_urls.size());
        const int target = dx < 0 ? m_index + 1 : m_index - 1;
        // Without loop, a swipe past either end moves nothing. With loop, (target + count) % count
        // wraps: index 0 swiped right with 3 pictures gives target -1 and shows 2.
        if (m_loop || (target >= 0 && target < count))
            scrollToIndex((target + count) % count);
        restartTimer();
        return;
    }
    // A release outside the carousel, or on the placeholder alone, selects nothing.
    if (!rect().contains(event->position().toPoint()) || m_urls.isEmpty())
        return;
    if (ImageCarouselDelegate *d = m_delegate.get())
        d->didSelectItemAtIndex(this, m_index);
}

} // namespace tk

#include "moc_ImageCarousel.cpp"
