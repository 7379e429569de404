#include "ui/TNPhotoImageView.h"

#include "platform/foundation/Files.h"
#include "platform/ui/RemoteImageLoader.h"

TNPhotoImageView::TNPhotoImageView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("photoImageView"));
    photoImageView();
    deleteButton();
    if (frame.isValid())
        setGeometry(frame);
    layoutSubviews();
}

tk::Image TNPhotoImageView::deleteImage()
{
    // The bundle's own copy first, by its path inside the bundle.
    tk::Image image;
    for (const QString &name : {QStringLiteral("TNModule.bundle/btn_del.png"), QStringLiteral("TNModule.bundle/btn_del@2x.png")}) {
        const QString path = fd::Files::resourcePath(name);
        if (!path.isEmpty())
            image = tk::Image::fromFile(path);
        if (!image.isNull())
            break;
    }
    if (image.isNull())
        image = tk::Image::named(QStringLiteral("btn_del.png"));
    return image;
}

tk::ImageView *TNPhotoImageView::photoImageView()
{
    if (!m_photoImageView) {
        m_photoImageView = new tk::ImageView(this);
        m_photoImageView->setObjectName(QStringLiteral("photoImage"));
    }
    return m_photoImageView;
}

tk::Button *TNPhotoImageView::deleteButton()
{
    if (!m_deleteButton) {
        m_deleteButton = new tk::Button(tk::Button::Type::Custom, this);
        m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
        m_deleteButton->setBackgroundImage(deleteImage());
        tk::Button *button = m_deleteButton;
        m_deleteButton->addTarget(this, [this, button] { didTouchUpDeleteButton(button); });
        m_deleteButton->raise();
    }
    return m_deleteButton;
}

void TNPhotoImageView::setPhotoUrl(const QString &photoUrl)
{
    m_photoUrl = photoUrl;
    tk::RemoteImageLoader::shared()->setImage(photoImageView(), m_photoUrl);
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
    const QRect photo(0, kMargin, qMax(0, width() - kMargin), qMax(0, height() - 2 * kMargin));
    photoImageView()->setGeometry(photo);
    // The button keeps its picture's size and straddles the photo's top-right corner.
    QSize size = deleteButton()->backgroundImage().size().toSize();
    if (size.isEmpty())
        size = QSize(20, 20);
    const QPoint centre(photo.x() + photo.width(), photo.y() + kDeleteCentreBelowTop);
    deleteButton()->setGeometry(QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size));
    deleteButton()->raise();
}

#include "moc_TNPhotoImageView.cpp"
