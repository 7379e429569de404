/*
 * Presents a picture source as a screen: an embedded chooser of picture files for the albums, or a
 * note with a cancel button for the camera. Availability is one process-wide table indexed by the
 * SourceType numbers, and setSourceType() consults it, so loadView() reaches the camera branch
 * only after setSourceTypeAvailable() has enabled it. Every choice ends in finish() and every
 * dismissal in cancel(). Each goes to the delegate when one is set and otherwise dismisses the
 * picker; the delegate's default operations dismiss as well.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceLanguage.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tk {

namespace {
// Indexed by SourceType's value: photo library and saved album on, camera off. The table is shared
// by every picker, so a change made for a test lasts for later pickers.
bool g_available[3] = {true, false, true};

int indexOf(ImagePickerController::SourceType type)
{
    const int i = static_cast<int>(type);
    // Any value outside 0 to 2 gives -1, which reads as unavailable and is ignored when set.
    return (i >= 0 && i < 3) ? i : -1;
}
} // namespace

void ImagePickerControllerDelegate::didFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                                  const ImagePickerMediaInfo &)
{
    picker->dismissViewController(true);
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

ImagePickerController::ImagePickerController(QObject *parent) : ViewController(parent)
{
    setTitle(QStringLiteral("照片"));
}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    const int i = indexOf(type);
    return i >= 0 && g_available[i];
}

void ImagePickerController::setSourceTypeAvailable(SourceType type, bool available)
{
    const int i = indexOf(type);
    if (i >= 0)
        g_available[i] = available;
}

bool ImagePickerController::setSourceType(SourceType type)
{
    // The camera is refused by default, leaving the current source in place.
    if (!isSourceTypeAvailable(type))
        return false;
    m_sourceType = type;
    return true;
}

void ImagePickerController::loadView()
{
    auto *root = new View;
    root->setObjectName(QStringLiteral("imagePicker"));
    root->setBackgroundColor(Qt::white);
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_sourceType == SourceType::Camera) {
        auto *note = new Label(QStringLiteral("相机不可用"), root);
        note->setAlignment(Qt::AlignCenter);
        auto *cancelButton = new Button(Button::Type::System, root);
        cancelButton->setObjectName(QStringLiteral("imagePickerCancelButton"));
        cancelButton->setTitle(QStringLiteral("取消"));
        connect(cancelButton, &Button::touchUpInside, this, [this] { cancel(); });
        layout->addWidget(note, 1);
        layout->addWidget(cancelButton);
    } else {
        // The album: a chooser of picture files, laid into the screen (never a dialog window of its own).
        m_chooser = new QFileDialog(root, Qt::Widget);
        m_chooser->setObjectName(QStringLiteral("imagePickerFileChooser"));
        m_chooser->setWindowFlags(Qt::Widget);
        m_chooser->setOption(QFileDialog::DontUseNativeDialog, true);
        m_chooser->setFileMode(QFileDialog::ExistingFile);
        m_chooser->setAcceptMode(QFileDialog::AcceptOpen);
        m_chooser->setNameFilter(QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
        // Qt's own texts are English without its translations: the chooser's labels are set in the program's
        // language.
        m_chooser->setLocale(DeviceLanguage::locale());
        m_chooser->setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围:"));
        m_chooser->setLabelText(QFileDialog::FileName, QStringLiteral("文件名:"));
        m_chooser->setLabelText(QFileDialog::FileType, QStringLiteral("文件类型:"));
        m_chooser->setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
        m_chooser->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
        const QStringList pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
        // The first of the system's picture folders, or the home folder when the platform reports
        // none.
        m_chooser->setDirectory(pictures.isEmpty() ? QDir::homePath() : pictures.first());
        connect(m_chooser, &QFileDialog::fileSelected, this, [this](const QString &path) {
            // Accepting a file closes the chooser like any dialog, which is why it has to be shown
            // again; the QPointer guard skips that if the chooser is gone by then.
            if (!pickFile(path) && m_chooser)
                m_chooser->show(); // not a picture: the chooser stays for another choice
        });
        connect(m_chooser, &QFileDialog::rejected, this, [this] { cancel(); });
        layout->addWidget(m_chooser);
        m_chooser->show();
    }
    setView(root);
}

bool ImagePickerController::pickFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the file's orientation metadata, so a rotated photo arrives upright in
    // originalImage.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // Missing, unreadable or non-picture files give a null image: the call answers false and the
    // delegate hears nothing.
    if (image.isNull())
        return false;
    finish(image, path);
    return true;
}

void ImagePickerController::pickImage(const QImage &image)
{
    // A null picture is ignored, so finish() never hands the delegate an empty image.
    if (image.isNull())
        return;
    // A handed-over picture has no file behind it, so filePath stays empty.
    finish(image, QString());
}

void ImagePickerController::finish(const QImage &image, const QString &path)
{
    m_finished = true;
    const ImagePickerMediaInfo info{image, path};
    if (ImagePickerControllerDelegate *d = m_delegate.get())
        d->didFinishPickingMediaWithInfo(this, info);
    else
        dismissViewController(true);
}

void ImagePickerController::cancel()
{
    if (ImagePickerControllerDelegate *d = m_delegate.get())
        d->imagePickerControllerDidCancel(this);
    else
        dismissViewController(true);
}

} // namespace tk

#include "moc_ImagePickerController.cpp"
