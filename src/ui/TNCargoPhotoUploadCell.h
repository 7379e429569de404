#pragma once
// The photo strip row ("货物图片"): the uploaded pictures as square thumbnails with delete buttons, and a round
// add button that takes a picture from the album or the camera ("上传图片": "相册", "拍摄", "取消") and sends it
// at once to "upload.do" (TNAPIPhotoUploadManager): redrawn to 1024 on its longer side, JPEG, in the part "cargo"
// named "cargo.png" of type "image/png". Each accepted answer's "source_path" is appended to the bound list (the
// order's cargo_img), in answer order; an answer without it, a refused one or a failed one shows "上传失败" and
// appends nothing. A deleted thumbnail leaves the list; the file stays on the server.
#include <QImage>
#include <QVariantList>
#include <memory>

#include "net/TNCalls.h"
#include "ui/TNAPIPhotoUploadManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TNPhotoImageView.h"
#include "ui/TNPictureSource.h"

class TNCargoPhotoUploadCell : public tk::TableViewCell,
                               public TNPhotoImageViewDelegate,
                               public tk::CollectionViewDataSource,
                               public tk::CollectionViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kStripHeight = 88;
    static constexpr int kMargin = 8;

    explicit TNCargoPhotoUploadCell(QWidget *parent = nullptr);
    ~TNCargoPhotoUploadCell() override;

    // Binds the row to the caller's list (edited in place) and reloads the strip. To bind a list inside a model,
    // share the model's ownership: std::shared_ptr<QVariantList>(order, &order->cargo_img()).
    void setPhotos(const std::shared_ptr<QVariantList> &photos);
    // The bound list, or the row's own empty list when none was bound.
    std::shared_ptr<QVariantList> photos();

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Button *addButton() const { return m_addButton; }
    tk::CollectionView *collectionView() const { return m_collectionView; }
    tk::CollectionViewFlowLayout *collectionViewFlowLayout() const { return m_collectionViewFlowLayout; }
    std::shared_ptr<TNAPIPhotoUploadManager> uploadManager();
    // The picture picked last, until its upload part is built.
    QImage imageToUpload() const { return m_imageToUpload; }

    // The add button: the picture-source sheet, while fewer than 9 pictures are held.
    void didTouchUpAddButton(tk::Button *button);
    TNPictureSource *pictureSource() const { return m_pictureSource; }
    // The upload part of the picture picked last (which it takes): data4Upload, "cargo", "cargo.png", "image/png".
    std::shared_ptr<RTAPIUploadFileItem> fileItemForApi();

    // A thumbnail's delete button.
    void willDeletePhoto(const QString &photoUrl) override;

    int numberOfItemsInSection(tk::CollectionView *collectionView, int section) override;
    tk::CollectionViewCell *cellForItemAtIndexPath(tk::CollectionView *collectionView,
                                                   const tk::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAtIndexPath(tk::CollectionView *collectionView,
                                                tk::CollectionViewFlowLayout *layout,
                                                const tk::IndexPath &indexPath) override;

private:
    void picked(const QImage &image);
    void uploaded(RTAPIBaseManager *manager);

    std::shared_ptr<QVariantList> m_photos;
    QImage m_imageToUpload;
    tk::Label *m_titleLabel;
    tk::Button *m_addButton;
    tk::CollectionViewFlowLayout *m_collectionViewFlowLayout;
    tk::CollectionView *m_collectionView;
    std::shared_ptr<TNAPIPhotoUploadManager> m_uploadManager;
    TNPictureSource *m_pictureSource;
    // Last: cancels the pending uploads before anything else of the row goes.
    TNCalls m_calls;
};
