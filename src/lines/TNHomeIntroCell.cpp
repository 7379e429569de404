/*
 * Builds the home's intro row. The constructor makes the carousel and the search view first, and
 * initView then lays the carousel into the content view and pins the search view over it, so both
 * must exist before initView runs. The cell is the search view's delegate and passes search taps
 * on to its own weak delegate, while banner taps are only logged.
 */
#include "lines/TNHomeIntroCell.h"

#include <QDebug>
#include <QVBoxLayout>

#include "platform/ui/Anchor.h"
#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNHomeIntroCell)

TNHomeIntroCell::TNHomeIntroCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_carousel = new tk::ImageCarousel(QRect(), this, tk::Image::named(QStringLiteral("01.jpg")), contentView());
    m_carousel->setObjectName(QStringLiteral("carousel"));
    m_carousel->setFixedHeight(kBannerHeight);
    m_carousel->setAutoScrollTimeInterval(kAutoScrollSeconds);
    m_searchView = new TNHomeSearchView(contentView());
    m_searchView->setDelegate(this);
    initView();
}

tk::ImageView *TNHomeIntroCell::introImageView()
{
    if (!m_introImageView) {
        m_introImageView = new tk::ImageView(tk::Image::named(QStringLiteral("01.jpg")), contentView());
        m_introImageView->hide();
    }
    return m_introImageView;
}

void TNHomeIntroCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_carousel);
    // Over the carousel: 16 from either side, 8 below the top, its own 36 high.
    m_searchView->raise();
    tk::Anchor::fill(m_searchView, contentView(), QMargins(16, 8, 16, 0));
}

// Each call hands the whole list to the carousel.
void TNHomeIntroCell::setAdPhotos(const QStringList &adPhotos) { m_carousel->setImageURLStrings(adPhotos); }

void TNHomeIntroCell::didSelectItemAtIndex(tk::ImageCarousel *, int index)
{
    qInfo().noquote() << QStringLiteral("index = %1").arg(index);
}

void TNHomeIntroCell::didTouchUpSearchTextField()
{
    // Nothing happens once the delegate is gone.
    if (TNHomeSearchViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpSearchTextField();
}

#include "moc_TNHomeIntroCell.cpp"
