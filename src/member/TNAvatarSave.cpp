/*
 * Runs one avatar change as an object that owns itself, parented to the application. start()
 * builds it, shows the progress message and starts the upload. A successful upload hands the
 * stored address to the second manager, whose success updates the current member and posts the
 * update event; either failure shows the error. Each answer first checks that the member who
 * started is still logged in and otherwise abandons without a word. Each ending deletes the object
 * later.
 */
#include "member/TNAvatarSave.h"

#include <QCoreApplication>

#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "model/TNBaseBean.h"
#include "model/TNUploadReformer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "ui/TNUIUtils.h"
#include "util/QZImage.h"

TNAvatarSave *TNAvatarSave::start(const QImage &picture)
{
    // The caller does not own it: the object deletes itself when it ends, so the returned pointer
    // is good only until then.
    auto *save = new TNAvatarSave(picture);
    TNUIUtils::showInfoMsg(QStringLiteral("保存中..."), save);
    save->m_uploadManager->uploadData();
    return save;
}

TNAvatarSave::TNAvatarSave(const QImage &picture)
    : QObject(QCoreApplication::instance()), // not the screen's: it outlives the screen, not the application
      m_picture(picture)
{
    m_uploadManager = m_calls.make<TNAPIPhotoUploadManager>({
        .success = [this](RTAPIBaseManager *m) { uploaded(m); },
        .failure = [this](RTAPIBaseManager *) { failed(); },
        // An accepted answer must name the stored file: without it there is nothing to save.
        .checkAnswer =
            [](RTAPIBaseManager *manager, const QVariant &data) {
                const QVariantMap *answer = tn::asMap(data);
                return answer && answer->value(QStringLiteral("status")).toString() == QLatin1String("QZ00000")
                       && !TNUploadReformer::instance()->reformData(manager, data).toString().isEmpty();
            },
        .fileItem =
            [this] {
                auto item = std::make_shared<RTAPIUploadFileItem>();
                item->setData(QZImage::data4Upload(tk::Image(m_picture)));
                item->setName(QStringLiteral("cargo"));
                item->setFileName(QStringLiteral("cargo.png"));
                item->setMimeType(QStringLiteral("image/png"));
                // The picture is dropped once its upload part is made, so it is not held for the
                // rest of the change.
                m_picture = QImage();
                return item;
            },
    });
    // With no current member the starter stays empty, and isStartersSession then refuses every
    // answer, so the change abandons.
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        m_starter = member->phone();
    // A logout (or a lost session) ends it: whoever logs in next must not get this picture.
    fd::NotificationCenter::instance().addObserver(this, TNEvents::kEventLoginRequired,
                                                   [this](const fd::Notification &) { abandon(); });
    m_avatarSaveManager = m_calls.make<TNAPIAvatarSaveManager>({
        .params = [this] { return QVariantMap{{QStringLiteral("avatar"), m_avatar}}; },
        .success = [this](RTAPIBaseManager *) { done(); },
        .failure = [this](RTAPIBaseManager *) { failed(); },
    });
}

TNAvatarSave::~TNAvatarSave()
{
    fd::NotificationCenter::instance().removeObserver(this);
    m_calls.cancelAll();
}

bool TNAvatarSave::isStartersSession() const
{
    auto *state = TNAPICurrentUserManager::instance();
    const std::shared_ptr<TNMember> member = state->currentUser();
    // By phone, not by object: the session check makes the member anew for the same person.
    return state->isLogined() && member && !m_starter.isEmpty() && member->phone() == m_starter;
}

void TNAvatarSave::abandon()
{
    fd::NotificationCenter::instance().removeObserver(this);
    m_calls.cancelAll();
    // deleteLater rather than delete, because abandon runs from inside a hook or a notification
    // and the object must outlive that call.
    deleteLater();
}

void TNAvatarSave::uploaded(RTAPIBaseManager *manager)
{
    if (!isStartersSession()) {
        abandon();
        return;
    }
    // The stored address, which checkAnswer already required to be non-empty; it goes next as
    // "avatar".
    m_avatar = manager->fetch<QString>(TNUploadReformer::instance());
    m_avatarSaveManager->loadData();
}

void TNAvatarSave::done()
{
    if (!isStartersSession()) {
        abandon();
        return;
    }
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        member->setAvatar(m_avatar);
    TNUIUtils::showSuccessMsg(QStringLiteral("保存成功"));
    // Listeners of saved get the address before the program-wide event is posted.
    emit saved(m_avatar);
    fd::NotificationCenter::instance().post(TNEvents::kEventAvatarUpdated);
    deleteLater();
}

void TNAvatarSave::failed()
{
    if (!isStartersSession()) {
        abandon();
        return;
    }
    TNUIUtils::showErrorMsg(QStringLiteral("上传失败"));
    deleteLater();
}

#include "moc_TNAvatarSave.cpp"
