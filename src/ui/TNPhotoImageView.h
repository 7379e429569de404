#pragma once
// The thumbnail of an uploaded photo, loaded from its URL, with a delete button on its top-right corner.
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNPhotoImageViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNPhotoImageViewDelegate() = default;
    // A delegate that does not override it is told nothing.
    virtual void willDeletePhoto(const QString &photoUrl) { Q_UNUSED(photoUrl); }
};

class TNPhotoImageView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kMargin = 16;
    static constexpr int kDeleteCentreBelowTop = 4;

    explicit TNPhotoImageView(const QRect &frame = {}, QWidget *parent = nullptr);

    QString photoUrl() const { return m_photoUrl; }
    // Keeps the URL and has the remote-image loader show it (no placeholder).
    void setPhotoUrl(const QString &photoUrl);

    tk::ImageView *photoImageView() const { return m_photoImageView; }
    tk::Button *deleteButton() const { return m_deleteButton; }

    TNPhotoImageViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNPhotoImageViewDelegate *delegate) { m_delegate = delegate; }

    void didTouchUpDeleteButton(tk::Button *button);

    // The delete picture: "btn_del.png" of the module bundle, else of the main resources.
    static tk::Image deleteImage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    QString m_photoUrl;
    tk::ImageView *m_photoImageView;
    tk::Button *m_deleteButton;
    tk::WeakRef<TNPhotoImageViewDelegate> m_delegate;
};
