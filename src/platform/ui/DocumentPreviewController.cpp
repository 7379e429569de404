/*
 * Shows one picture from a data source's list on black, with a note below when it cannot be shown.
 * Every change of data, index or view load goes through refresh(), which asks the data source for
 * the current item, reads the local file into an image and hands it to a label that rescales it on
 * each resize. The data source and delegate are held weakly; once the data source is gone nothing
 * is shown. The delegate hears of dismissal from the disappear callbacks.
 */
#include "platform/ui/DocumentPreviewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tk {

namespace {
// Shows the picture scaled to fit, keeping its proportions.
class PreviewImageLabel : public QLabel
{
public:
    using QLabel::QLabel;
    QImage image;
    void setPicture(const QImage &picture)
    {
        image = picture;
        rescale();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        rescale();
    }

private:
    void rescale()
    {
        // An empty picture or a zero-sized label clears the pixmap instead of scaling to nothing.
        if (image.isNull() || width() <= 0 || height() <= 0) {
            setPixmap(QPixmap());
            return;
        }
        // Scaled from the kept original each time, so shrinking and growing again loses no detail.
        setPixmap(QPixmap::fromImage(image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
};
} // namespace

DocumentPreviewController::DocumentPreviewController(QObject *parent) : ViewController(parent) {}

DocumentPreviewController::~DocumentPreviewController() = default;

void DocumentPreviewController::loadView()
{
    auto *root = new View;
    root->setObjectName(QStringLiteral("documentPreview"));
    root->setBackgroundColor(Qt::black);
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *imageLabel = new PreviewImageLabel(root);
    imageLabel->setObjectName(QStringLiteral("documentPreviewImage"));
    imageLabel->setAlignment(Qt::AlignCenter);
    // The Ignored size policy and a 1x1 minimum stop the pixmap from setting the label's size, so
    // the picture follows the view instead of growing it.
    imageLabel->setMinimumSize(1, 1);
    imageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_imageLabel = imageLabel;
    m_note = new Label(root);
    m_note->setObjectName(QStringLiteral("documentPreviewNote"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setStyleSheet(QStringLiteral("color: #CCCCCC"));
    layout->addWidget(imageLabel, 1);
    layout->addWidget(m_note);
    setView(root);
    // The data source and index may be set before the view loads, so the current state is shown at
    // once.
    refresh();
}

void DocumentPreviewController::reloadData()
{
    const int count = m_dataSource ? m_dataSource->numberOfPreviewItemsInPreviewController(this) : 0;
    // An index past the new end falls back to the first item; a data source that is gone counts as
    // empty.
    if (m_index >= count)
        m_index = 0;
    refresh();
}

void DocumentPreviewController::setCurrentPreviewItemIndex(int index)
{
    // Negative indexes become 0; an index that is too large is kept and shows nothing until the
    // data has that many items.
    m_index = qMax(0, index);
    refresh();
}

DocumentPreviewItem *DocumentPreviewController::currentPreviewItem() const
{
    DocumentPreviewDataSource *ds = m_dataSource.get();
    if (!ds)
        return nullptr;
    const int count = ds->numberOfPreviewItemsInPreviewController(const_cast<DocumentPreviewController *>(this));
    // Checked on every call, since the data source's count may have changed since the index was
    // set.
    if (m_index < 0 || m_index >= count)
        return nullptr;
    return ds->previewItemAtIndex(const_cast<DocumentPreviewController *>(this), m_index);
}

void DocumentPreviewController::refresh()
{
    DocumentPreviewItem *item = currentPreviewItem();
    // Everything shown is reset first, so a missing item, a non-local URL or an unreadable file
    // leaves an empty preview.
    m_shownPath.clear();
    m_image = QImage();
    m_showing = false;
    QString title;
    if (item) {
        const QUrl url = item->previewItemURL();
        // Only local files are previewed.
        m_shownPath = url.isLocalFile() ? url.toLocalFile() : QString();
        title = item->previewItemTitle();
        // Only a null title falls back to the file name; an empty title given by the item stays
        // empty.
        if (title.isNull())
            title = QFileInfo(m_shownPath).fileName();
        if (!m_shownPath.isEmpty()) {
            QImageReader reader(m_shownPath);
            // Applies the file's orientation tag, so photos appear upright.
            reader.setAutoTransform(true);
            m_image = reader.read();
            m_showing = !m_image.isNull();
        }
    }
    setTitle(title);
    // Both widgets exist only after loadView; before that, refresh only updates the stored state.
    if (auto *label = static_cast<PreviewImageLabel *>(m_imageLabel.data()))
        label->setPicture(m_image);
    if (m_note)
        m_note->setText(item && !m_showing ? QStringLiteral("无法预览此文件") : QString());
}

void DocumentPreviewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (DocumentPreviewDelegate *d = m_delegate.get())
        d->previewControllerWillDismiss(this);
}

void DocumentPreviewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (DocumentPreviewDelegate *d = m_delegate.get())
        d->previewControllerDidDismiss(this);
}

} // namespace tk

#include "moc_DocumentPreviewController.cpp"
