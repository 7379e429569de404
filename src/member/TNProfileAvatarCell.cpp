#include "member/TNProfileAvatarCell.h"

#include <QDir>
#include <QHBoxLayout>

#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "model/TNBaseBean.h"
#include <QFileDialog>
#include "model/TNUploadReformer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/ViewController.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/QZImage.h"

TK_REGISTER_CLASS(TNProfileAvatarCell)

namespace {
const QString kProfileAvatarCellDefaultAvatar = QStringLiteral("avatar_default.png");

void showFailure() { TNUIUtils::showErrorMsg(QStringLiteral("上传失败")); }
} // namespace

TNProfileAvatarCell::TNProfileAvatarCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    m_titleLabel = new tk::Label(contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setText(QStringLiteral("头像"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_avatarImageView = new tk::ImageView(contentView());
    m_avatarImageView->setObjectName(QStringLiteral("avatarImageView"));
    m_avatarImageView->setFixedSize(kAvatarSide, kAvatarSide);
    m_avatarImageView->setContentMode(tk::ImageView::ContentMode::AspectFill);
    m_avatarImageView->setCircular(true);
    m_modifyButton = new tk::Button(tk::Button::Type::Custom, contentView());
    m_modifyButton->setObjectName(QStringLiteral("modifyButton"));
    m_modifyButton->setTitle(QStringLiteral("修改"));
    m_modifyButton->setTitleFont(tk::Font::system(14));
    m_modifyButton->setTitleColor(QColor::fromRgb(0x008EFF));
    m_modifyButton->setFixedSize(80, 40);
    tk::Button *button = m_modifyButton;
    m_modifyButton->addTarget(this, [this, button] { didTouchUpModifyButton(button); });
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    // Title 8 from the left; the avatar from 80 points in, 6 below the top; "修改" at the right edge.
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(8, 6, 0, 6);
    row->setSpacing(0);
    m_titleLabel->setFixedWidth(72);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_avatarImageView, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_modifyButton, 0, Qt::AlignVCenter);
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        tk::RemoteImageLoader::shared()->setImage(m_avatarImageView, member->avatar(),
                                                  tk::Image::named(kProfileAvatarCellDefaultAvatar));
    else
        m_avatarImageView->setImageNamed(kProfileAvatarCellDefaultAvatar);
}

TNProfileAvatarCell::~TNProfileAvatarCell() { m_calls.cancelAll(); }

std::shared_ptr<TNAPIPhotoUploadManager> TNProfileAvatarCell::uploadManager()
{
    if (!m_uploadManager) {
        m_uploadManager = m_calls.make<TNAPIPhotoUploadManager>({
            .success = [this](RTAPIBaseManager *m) { uploaded(m); },
            .failure = [](RTAPIBaseManager *) { showFailure(); },
            // An accepted answer must name the stored file: without it there is nothing to save.
            .checkAnswer =
                [](RTAPIBaseManager *manager, const QVariant &data) {
                    const QVariantMap *answer = tn::asMap(data);
                    return answer && answer->value(QStringLiteral("status")).toString() == QLatin1String("QZ00000")
                           && !TNUploadReformer::instance()->reformData(manager, data).toString().isEmpty();
                },
            .fileItem = [this] { return fileItemForApi(); },
        });
    }
    return m_uploadManager;
}

std::shared_ptr<TNAPIAvatarSaveManager> TNProfileAvatarCell::avatarSaveManager()
{
    if (!m_avatarSaveManager) {
        m_avatarSaveManager = m_calls.make<TNAPIAvatarSaveManager>({
            .params = [this] { return QVariantMap{{QStringLiteral("avatar"), m_avatar}}; },
            .success = [this](RTAPIBaseManager *) { saved(); },
            .failure = [](RTAPIBaseManager *) { showFailure(); },
        });
    }
    return m_avatarSaveManager;
}

void TNProfileAvatarCell::didTouchUpModifyButton(tk::Button *)
{
    tk::ViewController *presenter = tk::ViewController::of(this);
    if (!presenter)
        return;
    auto *sheet = new tk::AlertController(QStringLiteral("修改头像"), QString(), tk::AlertController::Style::ActionSheet);
    sheet->setObjectName(QStringLiteral("avatarSourceSheet"));
    const QPointer<TNProfileAvatarCell> self(this);
    sheet->addAction(QStringLiteral("相册"), tk::AlertAction::Style::Default, [self](tk::AlertAction *) {
        if (self)
            self->openAlbum();
    });
    sheet->addAction(QStringLiteral("拍摄"), tk::AlertAction::Style::Default, [self](tk::AlertAction *) {
        if (self)
            self->openCamera();
    });
    sheet->addAction(QStringLiteral("取消"), tk::AlertAction::Style::Cancel);
    presenter->presentViewController(sheet, true);
}

void TNProfileAvatarCell::openAlbum()
{
    if (!TNUIUtils::isPhotosAlbumAccessible()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请到系统设置->隐私->照片中允许访问相册"));
        return;
    }
    presentPicker(tk::ImagePickerController::SourceType::SavedPhotosAlbum);
}

void TNProfileAvatarCell::openCamera()
{
    if (!TNUIUtils::isCameraAccessible()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请到系统设置->隐私->相机中允许访问相机"));
        return;
    }
    presentPicker(tk::ImagePickerController::SourceType::Camera);
}

void TNProfileAvatarCell::presentPicker(tk::ImagePickerController::SourceType sourceType)
{
    tk::ViewController *presenter = tk::ViewController::of(this);
    if (!presenter)
        return;
    auto *picker = new tk::ImagePickerController;
    picker->setObjectName(QStringLiteral("imagePickerController"));
    picker->setSourceType(sourceType);
    picker->setDelegate(this);
    if (!presenter->presentViewController(picker, true)) {
        delete picker;
        return;
    }
    // The saved-photos album is the album folder of the device's home.
    if (sourceType == tk::ImagePickerController::SourceType::SavedPhotosAlbum && picker->fileChooser()) {
        const QString album = TNUIUtils::photosAlbumDir();
        if (QDir().mkpath(album))
            picker->fileChooser()->setDirectory(album);
    }
}

void TNProfileAvatarCell::didFinishPickingMediaWithInfo(tk::ImagePickerController *picker,
                                                        const tk::ImagePickerMediaInfo &info)
{
    picker->dismissViewController(true);
    m_imageToUpload = info.originalImage;
    TNUIUtils::showInfoMsg(QStringLiteral("保存中..."));
    uploadManager()->uploadData();
}

void TNProfileAvatarCell::imagePickerControllerDidCancel(tk::ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

std::shared_ptr<RTAPIUploadFileItem> TNProfileAvatarCell::fileItemForApi()
{
    auto item = std::make_shared<RTAPIUploadFileItem>();
    item->setData(QZImage::data4Upload(tk::Image(m_imageToUpload)));
    item->setName(QStringLiteral("cargo"));
    item->setFileName(QStringLiteral("cargo.png"));
    item->setMimeType(QStringLiteral("image/png"));
    m_imageToUpload = QImage();
    return item;
}

void TNProfileAvatarCell::uploaded(RTAPIBaseManager *manager)
{
    m_avatar = manager->fetch<QString>(TNUploadReformer::instance());
    avatarSaveManager()->loadData();
}

void TNProfileAvatarCell::saved()
{
    // The picture shown so far stays until the new one has arrived.
    tk::RemoteImageLoader::shared()->setImage(m_avatarImageView, m_avatar, m_avatarImageView->image());
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        member->setAvatar(m_avatar);
    TNUIUtils::showSuccessMsg(QStringLiteral("保存成功"));
    fd::NotificationCenter::instance().post(TNEvents::kEventAvatarUpdated);
}

#include "moc_TNProfileAvatarCell.cpp"
