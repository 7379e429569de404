/*
 * Wraps a photo image view set 8 points in from the left and passes its delete request on to a
 * weakly held delegate, which the photo strip row sets.
 */
#include "ui/TNCargoPhotoUploadPreviewCell.h"

TNCargoPhotoUploadPreviewCell::TNCargoPhotoUploadPreviewCell(QWidget *parent)
    : tk::CollectionViewCell(parent), m_photoImageView(new TNPhotoImageView(QRect(), contentView()))
{
    m_photoImageView->setObjectName(QStringLiteral("photoImageView"));
    m_photoImageView->setDelegate(this);
}

void TNCargoPhotoUploadPreviewCell::setPhoto(const QString &photo) { m_photoImageView->setPhotoUrl(photo); }

void TNCargoPhotoUploadPreviewCell::willDeletePhoto(const QString &photoUrl)
{
    // The request is passed on only while the delegate still exists.
    if (TNPhotoImageViewDelegate *delegate = m_delegate.get())
        delegate->willDeletePhoto(photoUrl);
}

void TNCargoPhotoUploadPreviewCell::resizeEvent(QResizeEvent *event)
{
    tk::CollectionViewCell::resizeEvent(event);
    // The width is clamped at 0 for a cell narrower than the inset.
    m_photoImageView->setGeometry(kLeftInset, 0, std::max(0, contentView()->width() - kLeftInset),
                                  contentView()->height());
}

#include "moc_TNCargoPhotoUploadPreviewCell.cpp"
