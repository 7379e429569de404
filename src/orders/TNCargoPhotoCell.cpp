/*
 * Builds the cargo picture row and fills it. The constructor lays out the title beside a
 * sideways-scrolling strip. setPhotos() replaces the strip's thumbnails with one per address and
 * starts loading each one remotely. Each thumbnail's tag is its index in the stored address list,
 * so a tap goes through didTapImage(), which maps the tag back to an address and passes it on to
 * the delegate.
 */
#include "orders/TNCargoPhotoCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/View.h"
#include "ui/TNUIColors.h"
#include "platform/ui/LineView.h"
#include "util/TNBottomLine.h"
#include "ui/TNRowLabel.h"

TK_REGISTER_CLASS(TNCargoPhotoCell)

namespace {
constexpr int kCargoPhotoCellMargin = 8;
} // namespace

TNCargoPhotoCell::TNCargoPhotoCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNUIColors::titleGrey(),
                                    QStringLiteral("货物图片: "));
    m_scrollView = new tk::ScrollStrip(contentView());
    m_scrollView->setObjectName(QStringLiteral("photoStrip"));
    m_scrollView->setFixedHeight(kStripHeight);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setSpacing(kCargoPhotoCellMargin);
    // Thumbnails 8 below the strip's top; the strip's rest below them.
    m_scrollView->setContentInset(QMargins(0, kCargoPhotoCellMargin, kCargoPhotoCellMargin,
                                           kStripHeight - kCargoPhotoCellMargin - kThumbnailSize));
    auto *row = new QHBoxLayout(contentView());
    // The same 8 is used for every margin and for the gap between title and strip. The strip takes
    // all the remaining width (stretch 1), while the title keeps its natural width and sits at the
    // top.
    row->setContentsMargins(kCargoPhotoCellMargin, kCargoPhotoCellMargin, kCargoPhotoCellMargin, kCargoPhotoCellMargin);
    row->setSpacing(kCargoPhotoCellMargin);
    row->addWidget(m_titleLabel, 0, Qt::AlignTop);
    row->addWidget(m_scrollView, 1);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

void TNCargoPhotoCell::setPhotos(const QStringList &photos)
{
    m_photos = photos;
    // Clearing first means that calling setPhotos() again never leaves thumbnails from an earlier
    // list behind.
    m_scrollView->clear();
    for (int i = 0; i < m_photos.size(); ++i) {
        auto *thumbnail = new tk::ImageView;
        thumbnail->setObjectName(QStringLiteral("photo%1").arg(i));
        thumbnail->setFixedSize(kThumbnailSize, kThumbnailSize);
        thumbnail->setContentMode(tk::ImageView::ContentMode::AspectFill);
        tk::View::setTagOf(thumbnail, i);
        // A picture takes no press of itself; a thumbnail's opens it.
        thumbnail->setUserInteractionEnabled(true);
        // Capturing the thumbnail lets the handler read its tag at tap time. Qt drops the
        // connection when either the thumbnail or the cell is destroyed.
        connect(thumbnail, &tk::ImageView::tapped, this, [this, thumbnail] { didTapImage(thumbnail); });
        tk::RemoteImageLoader::shared()->setImage(thumbnail, m_photos.at(i));
        m_scrollView->addView(thumbnail, kThumbnailSize);
    }
}

QList<tk::ImageView *> TNCargoPhotoCell::thumbnails() const
{
    // Collects only those strip views that are image views, in strip order.
    QList<tk::ImageView *> list;
    for (QWidget *view : m_scrollView->views())
        if (auto *image = qobject_cast<tk::ImageView *>(view))
            list.append(image);
    return list;
}

void TNCargoPhotoCell::didTapImage(tk::ImageView *imageView)
{
    if (!imageView)
        return;
    const int index = tk::View::tagOf(imageView);
    // Rejects a tag that does not fit the stored list, e.g. tag 3 when only 2 addresses are kept.
    if (index < 0 || index >= m_photos.size())
        return;
    // A tap arriving while no delegate is set is dropped.
    if (TNCargoPhotoCellDelegate *delegate = m_delegate.get())
        delegate->didTapPhoto(m_photos.at(index));
}

#include "moc_TNCargoPhotoCell.cpp"
