#pragma once
// One avatar change the person started: the picture to "upload.do", then its stored address to
// "member/saveAvatar.do", with "保存中..." meanwhile. It runs to its answer even when the profile screen is left
// before: success makes the address the current member's avatar, shows "保存成功" and posts
// "kEventAvatarUpdated"; any failure, an upload answer without "source_path" included, shows "上传失败". It goes
// by itself once answered (or with the application). It belongs to the member who started it: once that member is
// logged out or another is logged in, it ends at once, sending nothing more and showing nothing.
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

#include "member/TNAPIAvatarSaveManager.h"
#include "net/TNCalls.h"
#include "ui/TNAPIPhotoUploadManager.h"

class TNAvatarSave : public QObject
{
    Q_OBJECT
public:
    // Starts the change of `picture` (redrawn to 1024 on its longer side, JPEG, in the part "cargo" named
    // "cargo.png" of type "image/png").
    static TNAvatarSave *start(const QImage &picture);
    ~TNAvatarSave() override;

signals:
    // The member's avatar is now `avatar`.
    void saved(const QString &avatar);

private:
    explicit TNAvatarSave(const QImage &picture);
    void uploaded(RTAPIBaseManager *manager);
    void done();
    void failed();
    // Whether the member who started the change is still the one logged in.
    bool isStartersSession() const;
    // Ends without a word: the pending request is cancelled and nothing reaches the member now logged in.
    void abandon();

    QImage m_picture;
    QString m_starter; // the phone of the member who started it
    QString m_avatar;
    std::shared_ptr<TNAPIPhotoUploadManager> m_uploadManager;
    std::shared_ptr<TNAPIAvatarSaveManager> m_avatarSaveManager;
    // Last: cancels what is pending (only when the application goes) before anything else.
    TNCalls m_calls;
};
