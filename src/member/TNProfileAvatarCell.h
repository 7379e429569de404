#pragma once
// The profile's avatar row ("头像"): the member's avatar and "修改", which offers the album or the camera
// ("修改头像": "相册", "拍摄", "取消"). The picked picture goes to "upload.do" (redrawn to 1024 on its longer side,
// JPEG, in the part "cargo" named "cargo.png" of type "image/png"), then the stored address to
// "member/saveAvatar.do". "保存中..." shows meanwhile; success shows the picture, makes it the current member's
// avatar, shows "保存成功" and posts "kEventAvatarUpdated". Any failure, an upload answer without "source_path"
// included, shows "上传失败" and changes nothing.
#include <QImage>
#include <QString>
#include <memory>

#include "member/TNAPIAvatarSaveManager.h"
#include "net/TNCalls.h"
#include "ui/TNAPIPhotoUploadManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNProfileAvatarCell : public tk::TableViewCell, public tk::ImagePickerControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kAvatarSide = 50;

    explicit TNProfileAvatarCell(Style style = Style::Default,
                                 const QString &reuseIdentifier = QStringLiteral("TNProfileAvatarCell"),
                                 QWidget *parent = nullptr);
    ~TNProfileAvatarCell() override;

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::ImageView *avatarImageView() const { return m_avatarImageView; }
    tk::Button *modifyButton() const { return m_modifyButton; }
    std::shared_ptr<TNAPIPhotoUploadManager> uploadManager();
    std::shared_ptr<TNAPIAvatarSaveManager> avatarSaveManager();
    // The picked picture, until its upload part is built.
    QImage imageToUpload() const { return m_imageToUpload; }
    // The stored address of the picture uploaded last.
    QString avatar() const { return m_avatar; }

    void didTouchUpModifyButton(tk::Button *button);
    // "相册" and "拍摄".
    void openAlbum();
    void openCamera();
    // The upload part of the picked picture (which it drops): data4Upload, "cargo", "cargo.png", "image/png".
    std::shared_ptr<RTAPIUploadFileItem> fileItemForApi();

    void didFinishPickingMediaWithInfo(tk::ImagePickerController *picker,
                                       const tk::ImagePickerMediaInfo &info) override;
    void imagePickerControllerDidCancel(tk::ImagePickerController *picker) override;

private:
    void presentPicker(tk::ImagePickerController::SourceType sourceType);
    void uploaded(RTAPIBaseManager *manager);
    void saved();

    QImage m_imageToUpload;
    QString m_avatar;
    tk::Label *m_titleLabel = nullptr;
    tk::ImageView *m_avatarImageView = nullptr;
    tk::Button *m_modifyButton = nullptr;
    std::shared_ptr<TNAPIPhotoUploadManager> m_uploadManager;
    std::shared_ptr<TNAPIAvatarSaveManager> m_avatarSaveManager;
    // Last: cancels the pending requests before anything else of the row goes.
    TNCalls m_calls;
};
