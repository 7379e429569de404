/*
 * Runs the cargo photo row. The add button checks the count and opens the picture-source sheet. A
 * picked image is kept in m_imageToUpload and the upload starts; the manager's fileItem hook turns
 * that image into the upload part. The row is the strip's data source and delegate: the bound list
 * sets the item count and each thumbnail's address, and every item is a square as tall as the
 * strip. An accepted answer appends its path and inserts one item at the end, and a thumbnail's
 * delete removes the first matching entry along with its item.
 */
#include "ui/TNCargoPhotoUploadCell.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "model/TNBaseBean.h"
#include "model/TNUploadReformer.h"
#include "ui/TNCargoPhotoUploadPreviewCell.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineView.h"
#include "platform/ui/ViewController.h"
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
    // The answer is read through the same reformer that checkAnswer required to give a valid
    // value.
    return manager->fetch<QString>(TNUploadReformer::instance());
}
} // namespace

TNCargoPhotoUploadCell::TNCargoPhotoUploadCell(QWidget *parent)
    : tk::TableViewCell(parent),
      m_titleLabel(new tk::Label(QStringLiteral("货物图片"), contentView())),
      m_addButton(new tk::Button(tk::Button::Type::ContactAdd, contentView())),
      m_collectionViewFlowLayout(new tk::CollectionViewFlowLayout),
      m_collectionView(new tk::CollectionView(m_collectionViewFlowLayout, contentView())),
      m_pictureSource(new TNPictureSource(this, QStringLiteral("上传图片"), QStringLiteral("photoSourceSheet"),
                                          [this](const QImage &image) { picked(image); }))
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_addButton->setObjectName(QStringLiteral("photoAddButton"));
    // A tap reaches didTouchUpAddButton with the button as sender.
    connect(m_addButton, &tk::Button::touchUpInside, this, [this] { didTouchUpAddButton(m_addButton); });
    m_collectionViewFlowLayout->setScrollDirection(tk::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    m_collectionViewFlowLayout->setMinimumInteritemSpacing(2);
    m_collectionViewFlowLayout->setMinimumLineSpacing(2);
    m_collectionView->setObjectName(QStringLiteral("photoCollectionView"));
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    // cellForItemAtIndexPath dequeues the thumbnails by this identifier.
    m_collectionView->registerClass<TNCargoPhotoUploadPreviewCell>(kPreviewCell);
    // The row itself answers the item counts, the cells and the sizes.
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    // The strip is 88 points high, and sizeForItemAtIndexPath makes each thumbnail a square of
    // that height.
    m_collectionView->setFixedHeight(kStripHeight);

    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(kMargin, kMargin, kMargin, 0);
    left->setSpacing(kMargin);
    left->addWidget(m_titleLabel, 0, Qt::AlignLeft);
    left->addWidget(m_addButton, 0, Qt::AlignHCenter);
    // The stretch keeps the title and the add button at the top of the left column.
    left->addStretch(1);
    grid->addLayout(left, 0, 0);
    grid->addWidget(m_collectionView, 0, 1);
    // The strip takes all the width the left column leaves.
    grid->setColumnStretch(1, 1);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey())->setObjectName(QStringLiteral("bottomLine"));
}

// The hooks capture this, so cancelling them in the destructor body stops them before any member
// is destroyed.
TNCargoPhotoUploadCell::~TNCargoPhotoUploadCell() { m_calls.cancelAll(); }

std::shared_ptr<TNAPIPhotoUploadManager> TNCargoPhotoUploadCell::uploadManager()
{
    // The manager is made on first use and reused for every later upload, so a row that never
    // uploads builds none.
    if (!m_uploadManager) {
        TNCalls::Hooks hooks;
        // The upload part is built only when the call asks for it, from the picture picked last.
        hooks.fileItem = [this] { return fileItemForApi(); };
        // Accepted only with "status" "QZ00000" and a stored file's address: one without it appends nothing.
        hooks.checkAnswer = [](RTAPIBaseManager *manager, const QVariant &data) {
            const QVariantMap *answer = tn::asMap(data);
            return answer && answer->value(QStringLiteral("status")).toString() == QLatin1String("QZ00000")
                   && TNUploadReformer::instance()->reformData(manager, data).isValid();
        };
        // This runs only for answers that checkAnswer accepted.
        hooks.success = [this](RTAPIBaseManager *manager) { uploaded(manager); };
        hooks.failure = [](RTAPIBaseManager *) { TNUIUtils::showErrorMsg(QStringLiteral("上传失败")); };
        // m_calls makes the call, so the destructor's cancelAll covers it.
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
    // Without a bound list an empty one is made, so counting and appending always have a list.
    if (!m_photos)
        m_photos = std::make_shared<QVariantList>();
    return m_photos;
}

void TNCargoPhotoUploadCell::didTouchUpAddButton(tk::Button *)
{
    // The row must sit inside a shown screen; otherwise the tap does nothing.
    tk::ViewController *presenter = tk::ViewController::of(this);
    if (!presenter)
        return;
    // The service keeps 9 pictures of an order.
    constexpr int kMaxPhotos = 9;
    // For example, with 9 pictures held, the next tap shows "货物图片不能超过9张" and opens no sheet.
    if (photos()->size() >= kMaxPhotos) {
        TNUIUtils::showErrorMsg(QStringLiteral("货物图片不能超过%1张").arg(kMaxPhotos));
        return;
    }
    // The image chosen in the sheet comes back through picked().
    m_pictureSource->showSheet();
}

void TNCargoPhotoUploadCell::picked(const QImage &image)
{
    // The image is stored before the upload starts, because fileItemForApi reads it when the call
    // asks for its part.
    m_imageToUpload = image;
    uploadManager()->uploadData();
}

std::shared_ptr<RTAPIUploadFileItem> TNCargoPhotoUploadCell::fileItemForApi()
{
    auto item = std::make_shared<RTAPIUploadFileItem>();
    item->setData(QZImage::data4Upload(tk::Image(m_imageToUpload)));
    item->setName(QStringLiteral("cargo"));
    item->setFileName(QStringLiteral("cargo.png"));
    item->setMimeType(QStringLiteral("image/png"));
    // It is cleared once taken, so the picture is not kept after its part exists.
    m_imageToUpload = QImage();
    return item;
}

void TNCargoPhotoUploadCell::uploaded(RTAPIBaseManager *manager)
{
    const QString path = sourcePath(manager);
    // An empty path still appends nothing and shows the failure message.
    if (path.isEmpty()) {
        TNUIUtils::showErrorMsg(QStringLiteral("上传失败"));
        return;
    }
    const std::shared_ptr<QVariantList> list = photos();
    list->append(path);
    // The new path is last, so its index is size - 1: with 3 paths held, item 2 is inserted.
    const tk::IndexPath added(int(list->size()) - 1, 0);
    collectionView()->insertItems({added});
    // Scrolls the new thumbnail into view, centred.
    collectionView()->scrollToItem(added, tk::CollectionView::ScrollPosition::CenteredHorizontally, true);
}

void TNCargoPhotoUploadCell::willDeletePhoto(const QString &photoUrl)
{
    const std::shared_ptr<QVariantList> list = photos();
    // Entries are compared as exact strings, and only the first equal entry is removed.
    const int index = int(list->indexOf(QVariant(photoUrl)));
    // An address not in the list changes nothing.
    if (index < 0)
        return;
    list->removeAt(index);
    // Deleting the item at the same index keeps the strip in step with the list without a reload.
    collectionView()->deleteItems({tk::IndexPath(index, 0)});
}

int TNCargoPhotoUploadCell::numberOfItemsInSection(tk::CollectionView *, int)
{
    // The count is read through photos(), so an unbound row shows zero items.
    return int(photos()->size());
}

tk::CollectionViewCell *TNCargoPhotoUploadCell::cellForItemAtIndexPath(tk::CollectionView *collectionView,
                                                                       const tk::IndexPath &indexPath)
{
    auto *cell = qobject_cast<TNCargoPhotoUploadPreviewCell *>(
        collectionView->dequeueReusableCell(kPreviewCell, indexPath));
    // A dequeued cell of another class gives no cell.
    if (!cell)
        return nullptr;
    // value() gives an empty address past the end of the list.
    cell->setPhoto(photos()->value(indexPath.item()).toString());
    // A thumbnail's delete comes back to willDeletePhoto on this row.
    cell->setDelegate(this);
    return cell;
}

std::optional<QSize> TNCargoPhotoUploadCell::sizeForItemAtIndexPath(tk::CollectionView *collectionView,
                                                                    tk::CollectionViewFlowLayout *,
                                                                    const tk::IndexPath &)
{
    // Until the strip has a height, the 88-point constant is used; a strip 88 high gives 88 by 88
    // items.
    const int side = collectionView->height() > 0 ? collectionView->height() : kStripHeight;
    return QSize(side, side);
}

#include "moc_TNCargoPhotoUploadCell.cpp"
