/*
 * Builds the lower row of the valuation detail: the name and time on top, the trimmed comment
 * below, then a horizontal strip of square thumbnails. setValuation feeds setPhotos, which keeps
 * the picture list and rebuilds the strip with one tagged thumbnail per picture. A tap reads that
 * tag back as an index into the kept list and pushes a preview onto the screen that holds the
 * cell. A null valuation gives an empty strip, comment and name.
 */
#include "member/TNValuationContentCell.h"

#include <QGridLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "ui/TNPreviewController.h"
#include "ui/TNUIColors.h"
#include "util/TNColor.h"
#include "util/TNDate.h"
#include "util/TNStringUtils.h"
#include "util/TNViewController.h"

TK_REGISTER_CLASS(TNValuationContentCell)

namespace {
// Gives the three text labels their shared look: a 14-point system font in the given colour,
// inside the content view.
tk::Label *makeContentLabel(const QString &name, const QColor &color, QWidget *parent)
{
    auto *label = new tk::Label(parent);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(color);
    return label;
}
} // namespace

TNValuationContentCell::TNValuationContentCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    const QColor grey = TNColor::colorWithRGB(0x888888);
    m_nameLabel = makeContentLabel(QStringLiteral("nameLabel"), grey, contentView());
    m_nameLabel->setNumberOfLines(0);
    m_createTimeLabel = makeContentLabel(QStringLiteral("createTimeLabel"), grey, contentView());
    m_contentLabel = makeContentLabel(QStringLiteral("contentLabel"), TNUIColors::textGrey(), contentView());
    m_contentLabel->setNumberOfLines(0);

    m_scrollView = new tk::ScrollStrip(contentView());
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setFixedHeight(kStripHeight);
    // The thumbnails stay square: the strip's 80 points hold 60 with 10 above and below.
    const int vertical = (kStripHeight - kThumbnail) / 2;
    // The strip's sides and the gap between thumbnails both use the 8-point margin, so thumbnails
    // sit 8 apart and 8 from each edge.
    m_scrollView->setContentInset(QMargins(kMargin, vertical, kMargin, vertical));
    m_scrollView->setSpacing(kMargin);

    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setHorizontalSpacing(kMargin);
    grid->setVerticalSpacing(kMargin);
    grid->addWidget(m_nameLabel, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_createTimeLabel, 0, 1, Qt::AlignRight | Qt::AlignTop);
    // The comment and the strip span both columns, under the name and time.
    grid->addWidget(m_contentLabel, 1, 0, 1, 2);
    grid->addWidget(m_scrollView, 2, 0, 1, 2);
    // Only column 0 stretches, so the name takes the spare width and the time stays against the
    // right margin.
    grid->setColumnStretch(0, 1);
}

QList<tk::ImageView *> TNValuationContentCell::photoViews() const
{
    QList<tk::ImageView *> views;
    for (QWidget *view : m_scrollView->views())
        if (auto *image = qobject_cast<tk::ImageView *>(view))
            views << image;
    return views;
}

// Every part is set again, even for a null valuation, so a reused cell keeps nothing of its
// previous valuation. A valuation without photos gives an empty strip.
void TNValuationContentCell::setValuation(const std::shared_ptr<TNOrderValuation> &valuation)
{
    setPhotos(valuation ? valuation->photos().value_or(QVariantList()) : QVariantList());
    const QDateTime created = valuation ? valuation->createTime() : QDateTime();
    m_createTimeLabel->setText(TNDate::stringWithDateFormat(created, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_contentLabel->setText(TNStringUtils::trimToEmpty(valuation ? valuation->content() : QString()));
    m_nameLabel->setText(valuation ? valuation->name() : QString());
}

void TNValuationContentCell::setPhotos(const QVariantList &photos)
{
    // The list is kept so didTapImage can turn a thumbnail's tag back into its URL. clear drops
    // the previous thumbnails before the new ones are added.
    m_photos = photos;
    m_scrollView->clear();
    int tag = 0;
    for (const QVariant &photo : photos) {
        auto *thumbnail = new tk::ImageView;
        thumbnail->setObjectName(QStringLiteral("photo%1").arg(tag));
        // The tag is the picture's index: the third picture gets tag 2 and is later read back as
        // m_photos[2].
        thumbnail->setTag(tag++);
        thumbnail->setContentMode(tk::ImageView::ContentMode::AspectFill);
        thumbnail->setClipsToBounds(true);
        thumbnail->setFixedSize(kThumbnail, kThumbnail);
        thumbnail->setUserInteractionEnabled(true);
        // The thumbnail itself is passed so the tap handler can read its tag.
        connect(thumbnail, &tk::ImageView::tapped, this, [this, thumbnail] { didTapImage(thumbnail); });
        // Each entry is read as a URL string and handed to the shared remote loader.
        tk::RemoteImageLoader::shared()->setImage(thumbnail, photo.toString());
        m_scrollView->addView(thumbnail, kThumbnail);
    }
}

void TNValuationContentCell::didTapImage(tk::ImageView *imageView)
{
    // A null view, or a tag outside the kept list, does nothing.
    const int index = imageView ? imageView->tag() : -1;
    if (index < 0 || index >= m_photos.size())
        return;
    auto *preview = new TNPreviewController;
    preview->setFileUrl(m_photos.value(index).toString());
    // The preview goes onto the stack of the view controller that currently shows this cell.
    TNViewController::push(tk::ViewController::of(this), preview);
}

#include "moc_TNValuationContentCell.cpp"
