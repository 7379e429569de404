#pragma once
// One thumbnail of the photo strip: the remote picture with its delete button, 8 points in from the left.
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNPhotoImageView.h"

class TNCargoPhotoUploadPreviewCell : public tk::CollectionViewCell, public TNPhotoImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kLeftInset = 8;

    explicit TNCargoPhotoUploadPreviewCell(QWidget *parent = nullptr);

    TNPhotoImageView *photoImageView() const { return m_photoImageView; }
    TNPhotoImageViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNPhotoImageViewDelegate *delegate) { m_delegate = delegate; }

    // Loads the picture from that address.
    void setPhoto(const QString &photo);
    // From the thumbnail's delete button: passed on to the delegate.
    void willDeletePhoto(const QString &photoUrl) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TNPhotoImageView *m_photoImageView;
    tk::WeakRef<TNPhotoImageViewDelegate> m_delegate;
};
