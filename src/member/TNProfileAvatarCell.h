#pragma once
// The profile's avatar row ("头像"): the member's avatar and "修改", which offers the album or the camera
// ("修改头像": "相册", "拍摄", "取消"). The picked picture is saved as the avatar by a TNAvatarSave, which runs to
// its answer even when the screen is left before ("保存中...", then "保存成功" or "上传失败"); while the row lives,
// it shows the new picture once saved.
#include <QImage>
#include <QString>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TNPictureSource.h"

class TNProfileAvatarCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kAvatarSide = 50;

    explicit TNProfileAvatarCell(QWidget *parent = nullptr);
    ~TNProfileAvatarCell() override;

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::ImageView *avatarImageView() const { return m_avatarImageView; }
    tk::Button *modifyButton() const { return m_modifyButton; }
    // The picked picture, until it is handed to its save.
    QImage imageToUpload() const { return m_imageToUpload; }
    // The stored address of the picture saved last from this row.
    QString avatar() const { return m_avatar; }

    // "修改": the picture-source sheet.
    void didTouchUpModifyButton(tk::Button *button);
    TNPictureSource *pictureSource() const { return m_pictureSource; }

private:
    void picked(const QImage &image);
    void saved(const QString &avatar);

    QImage m_imageToUpload;
    QString m_avatar;
    tk::Label *m_titleLabel = nullptr;
    tk::ImageView *m_avatarImageView = nullptr;
    tk::Button *m_modifyButton = nullptr;
    TNPictureSource *m_pictureSource = nullptr;
};
