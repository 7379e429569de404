/*
 * Shows a photo fetched by URL, with a delete button on the photo's top-right corner; pressing it
 * gives the delegate the stored URL. layoutSubviews() recomputes the geometry at construction and
 * on every resize, and raises the button so it stays above the photo.
 */
#include "ui/TNPhotoImageView.h"

#include "platform/foundation/Resources.h"
#include "platform/ui/RemoteImageLoader.h"

TNPhotoImageView::TNPhotoImageView(const QRect &frame, QWidget *parent)
    : tk::View(parent),
      m_photoImageView(new tk::ImageView(this)),
      m_deleteButton(new tk::Button(tk::Button::Type::Custom, this))
{
    setObjectName(QStringLiteral("photoImageView"));
    m_photoImageView->setObjectName(QStringLiteral("photoImage"));
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setBackgroundImage(deleteImage());
    m_deleteButton->addTarget(this, [this] { didTouchUpDeleteButton(m_deleteButton); });
    if (frame.isValid())
        setGeometry(frame);
    layoutSubviews();
}

tk::Image TNPhotoImageView::deleteImage()
{
    // The bundle's own copy first, by its path inside the bundle.
    tk::Image image;
    // Each bundle name is tried in turn, stopping at the first that loads; if none loads, the main
    // resources' btn_del.png is used.
    for (const QString &name : {QStringLiteral("TNModule.bundle/btn_del.png"), QStringLiteral("TNModule.bundle/btn_del@2x.png")}) {
        const QString path = fd::Resources::path(name);
        if (!path.isEmpty())
            image = tk::Image::fromFile(path);
        if (!image.isNull())
            break;
    }
    if (image.isNull())
        image = tk::Image::named(QStringLiteral("btn_del.png"));
    return image;
}

void TNPhotoImageView::setPhotoUrl(const QString &photoUrl)
{
    m_photoUrl = photoUrl;
    tk::RemoteImageLoader::shared()->setImage(m_photoImageView, m_photoUrl);
}

void TNPhotoImageView::didTouchUpDeleteButton(tk::Button *)
{
    if (TNPhotoImageViewDelegate *delegate = m_delegate.get())
        delegate->willDeletePhoto(m_photoUrl);
}

void TNPhotoImageView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutSubviews();
}

void TNPhotoImageView::layoutSubviews()
{
    // The photo leaves kMargin on the right, top and bottom, clamped at 0. Example: a 100×80 view
    // gives a photo at (0,16) sized 84×48.
    const QRect photo(0, kMargin, qMax(0, width() - kMargin), qMax(0, height() - 2 * kMargin));
    m_photoImageView->setGeometry(photo);
    // The button keeps its picture's size and straddles the photo's top-right corner.
    QSize size = m_deleteButton->backgroundImage().size().toSize();
    // Without a picture the button still gets a 20×20 size.
    if (size.isEmpty())
        size = QSize(20, 20);
    // Continuing the example, the centre is (84,20), so a 20×20 button spans x 74–94 and y 10–30.
    const QPoint centre(photo.x() + photo.width(), photo.y() + kDeleteCentreBelowTop);
    m_deleteButton->setGeometry(QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size));
    m_deleteButton->raise();
}

#include "moc_TNPhotoImageView.cpp"
