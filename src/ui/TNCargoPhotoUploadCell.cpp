#include "ui/TNCargoPhotoUploadCell.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QVBoxLayout>

#include "model/TNBaseBean.h"
#include "model/TNUploadReformer.h"
#include "platform/foundation/Files.h"
#include "ui/TNCargoPhotoUploadPreviewCell.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineView.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/QZImage.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNCargoPhotoUploadCell)

namespace {
const QString kPreviewCell = QStringLiteral("TNCargoPhotoUploadPreviewCell");

// The stored file's address of an accepted answer; empty when the answer names none.
QString sourcePath(RTAPIBaseManager *manager)
{
    return manager->fetch<QString>(TNUploadReformer::instance());
}
} // namespace

TNCargoPhotoUploadCell::TNCargoPhotoUploadCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

TNCargoPhotoUploadCell::~TNCargoPhotoUploadCell() { m_calls.cancelAll(); }

void TNCargoPhotoUploadCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(kMargin, kMargin, kMargin, 0);
    left->setSpacing(kMargin);
    left->addWidget(titleLabel(), 0, Qt::AlignLeft);
    left->addWidget(addButton(), 0, Qt::AlignHCenter);
    left->addStretch(1);
    grid->addLayout(left, 0, 0);
    collectionView()->setFixedHeight(kStripHeight);
    grid->addWidget(collectionView(), 0, 1);
    grid->setColumnStretch(1, 1);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

tk::Label *TNCargoPhotoUploadCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(QStringLiteral("货物图片"), contentView());
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setFont(tk::Font::system(14));
        m_titleLabel->setTextColor(TNUIColors::titleGrey());
    }
    return m_titleLabel;
}

tk::Button *TNCargoPhotoUploadCell::addButton()
{
    if (!m_addButton) {
        m_addButton = new tk::Button(tk::Button::Type::ContactAdd, contentView());
        m_addButton->setObjectName(QStringLiteral("photoAddButton"));
        connect(m_addButton, &tk::Button::touchUpInside, this, [this] { didTouchUpAddButton(m_addButton); });
    }
    return m_addButton;
}

tk::CollectionViewFlowLayout *TNCargoPhotoUploadCell::collectionViewFlowLayout()
{
    if (!m_collectionViewFlowLayout) {
        m_collectionViewFlowLayout = new tk::CollectionViewFlowLayout;
        m_collectionViewFlowLayout->setScrollDirection(tk::CollectionViewFlowLayout::ScrollDirection::Horizontal);
        m_collectionViewFlowLayout->setMinimumInteritemSpacing(2);
        m_collectionViewFlowLayout->setMinimumLineSpacing(2);
    }
    return m_collectionViewFlowLayout;
}

tk::CollectionView *TNCargoPhotoUploadCell::collectionView()
{
    if (!m_collectionView) {
        m_collectionView = new tk::CollectionView(collectionViewFlowLayout(), contentView());
        m_collectionView->setObjectName(QStringLiteral("photoCollectionView"));
        m_collectionView->setBackgroundColor(Qt::white);
        m_collectionView->setShowsHorizontalScrollIndicator(false);
        m_collectionView->registerClass<TNCargoPhotoUploadPreviewCell>(kPreviewCell);
        m_collectionView->setDataSource(this);
        m_collectionView->setDelegate(this);
    }
    return m_collectionView;
}

std::shared_ptr<TNAPIPhotoUploadManager> TNCargoPhotoUploadCell::uploadManager()
{
    if (!m_uploadManager) {
        TNCalls::Hooks hooks;
        hooks.fileItem = [this] { return fileItemForApi(); };
        // Accepted only with "status" "QZ00000" and a stored file's address: one without it appends nothing.
        hooks.checkAnswer = [](RTAPIBaseManager *manager, const QVariant &data) {
            const QVariantMap *answer = tn::asMap(data);
            return answer && answer->value(QStringLiteral("status")).toString() == QLatin1String("QZ00000")
                   && TNUploadReformer::instance()->reformData(manager, data).isValid();
        };
        hooks.success = [this](RTAPIBaseManager *manager) { uploaded(manager); };
        hooks.failure = [](RTAPIBaseManager *) { TNUIUtils::showErrorMsg(QStringLiteral("上传失败")); };
        m_uploadManager = m_calls.make<TNAPIPhotoUploadManager>(std::move(hooks));
    }
    return m_uploadManager;
}

void TNCargoPhotoUploadCell::setPhotos(const std::shared_ptr<QVariantList> &photos)
{
    m_photos = photos;
    collectionView()->reloadData();
}

std::shared_ptr<QVariantList> TNCargoPhotoUploadCell::photos()
{
    if (!m_photos)
        m_photos = std::make_shared<QVariantList>();
    return m_photos;
}

void TNCargoPhotoUploadCell::didTouchUpAddButton(tk::Button *)
{
    tk::ViewController *presenter = tk::ViewController::of(this);
    if (!presenter)
        return;
    // The service keeps 9 pictures of an order.
    constexpr int kMaxPhotos = 9;
    if (photos()->size() >= kMaxPhotos) {
        TNUIUtils::showErrorMsg(QStringLiteral("货物图片不能超过%1张").arg(kMaxPhotos));
        return;
    }
    auto *sheet = new tk::AlertController(QStringLiteral("上传图片"), QString(), tk::AlertController::Style::ActionSheet);
    sheet->setObjectName(QStringLiteral("photoSourceSheet"));
    const QPointer<TNCargoPhotoUploadCell> self(this);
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

void TNCargoPhotoUploadCell::openAlbum()
{
    if (!TNUIUtils::isPhotosAlbumAccessible()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请到系统设置->隐私->照片中允许访问相册"));
        return;
    }
    presentPicker(tk::ImagePickerController::SourceType::SavedPhotosAlbum);
}

void TNCargoPhotoUploadCell::openCamera()
{
    if (!TNUIUtils::isCameraAccessible()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请到系统设置->隐私->相机中允许访问相机"));
        return;
    }
    presentPicker(tk::ImagePickerController::SourceType::Camera);
}

void TNCargoPhotoUploadCell::presentPicker(tk::ImagePickerController::SourceType sourceType)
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
        if (!fd::Files::makeDir(album).isEmpty())
            picker->fileChooser()->setDirectory(album);
    }
}

void TNCargoPhotoUploadCell::didFinishPickingMediaWithInfo(tk::ImagePickerController *picker,
                                                           const tk::ImagePickerMediaInfo &info)
{
    picker->dismissViewController(true);
    m_imageToUpload = info.originalImage;
    uploadManager()->uploadData();
}

void TNCargoPhotoUploadCell::imagePickerControllerDidCancel(tk::ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

std::shared_ptr<RTAPIUploadFileItem> TNCargoPhotoUploadCell::fileItemForApi()
{
    auto item = std::make_shared<RTAPIUploadFileItem>();
    item->setData(QZImage::data4Upload(tk::Image(m_imageToUpload)));
    item->setName(QStringLiteral("cargo"));
    item->setFileName(QStringLiteral("cargo.png"));
    item->setMimeType(QStringLiteral("image/png"));
    m_imageToUpload = QImage();
    return item;
}

void TNCargoPhotoUploadCell::uploaded(RTAPIBaseManager *manager)
{
    const QString path = sourcePath(manager);
    if (path.isEmpty()) {
        TNUIUtils::showErrorMsg(QStringLiteral("上传失败"));
        return;
    }
    const std::shared_ptr<QVariantList> list = photos();
    list->append(path);
    const tk::IndexPath added(int(list->size()) - 1, 0);
    collectionView()->insertItems({added});
    collectionView()->scrollToItem(added, tk::CollectionView::ScrollPosition::CenteredHorizontally, true);
}

void TNCargoPhotoUploadCell::willDeletePhoto(const QString &photoUrl)
{
    const std::shared_ptr<QVariantList> list = photos();
    const int index = int(list->indexOf(QVariant(photoUrl)));
    if (index < 0)
        return;
    list->removeAt(index);
    collectionView()->deleteItems({tk::IndexPath(index, 0)});
}

int TNCargoPhotoUploadCell::numberOfItemsInSection(tk::CollectionView *, int)
{
    return int(photos()->size());
}

tk::CollectionViewCell *TNCargoPhotoUploadCell::cellForItemAtIndexPath(tk::CollectionView *collectionView,
                                                                       const tk::IndexPath &indexPath)
{
    auto *cell = qobject_cast<TNCargoPhotoUploadPreviewCell *>(
        collectionView->dequeueReusableCell(kPreviewCell, indexPath));
    if (!cell)
        return nullptr;
    cell->setPhoto(photos()->value(indexPath.item()).toString());
    cell->setDelegate(this);
    return cell;
}

std::optional<QSize> TNCargoPhotoUploadCell::sizeForItemAtIndexPath(tk::CollectionView *collectionView,
                                                                    tk::CollectionViewFlowLayout *,
                                                                    const tk::IndexPath &)
{
    const int side = collectionView->height() > 0 ? collectionView->height() : kStripHeight;
    return QSize(side, side);
}

#include "moc_TNCargoPhotoUploadCell.cpp"
