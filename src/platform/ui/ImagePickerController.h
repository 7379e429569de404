#pragma once
// The image picker: a picture from the photo album (a file chooser for pictures) or the camera (not available
// on this machine). It tells its delegate the chosen picture or the cancel; the delegate dismisses it.
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

#include <QImage>

#include <QFileDialog>
#include "platform/foundation/WeakTarget.h"

namespace tk {

class ImagePickerController;

struct ImagePickerMediaInfo
{
    QImage originalImage; // the full picture, unedited and uncropped
    QString filePath;     // where it was chosen from ("" when handed over directly)
};

// Both operations are optional; without a delegate the picker dismisses itself.
class ImagePickerControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // Defaults: dismiss the picker.
    virtual void didFinishPickingMediaWithInfo(ImagePickerController *picker, const ImagePickerMediaInfo &info);
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker);
};

class ImagePickerController : public ViewController
{
    Q_OBJECT
public:
    // The phone's numbering of the sources.
    enum class SourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

    explicit ImagePickerController(QObject *parent = nullptr);
    ~ImagePickerController() override;

    // Albums are available (a file chooser); the camera is not. The device's capabilities can be set (tests).
    static bool isSourceTypeAvailable(SourceType type);
    static void setSourceTypeAvailable(SourceType type, bool available);

    SourceType sourceType() const { return m_sourceType; }
    // Refused (false) for a source that is not available.
    bool setSourceType(SourceType type);
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }

    ImagePickerControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ImagePickerControllerDelegate *delegate) { m_delegate = delegate; }

    // What the person does: choose a picture file in the chooser (false when it is no picture), hand a
    // picture over, or cancel.
    bool pickFile(const QString &path);
    void pickImage(const QImage &image);
    void cancel();

    QFileDialog *fileChooser() const { return m_chooser; }

protected:
    void loadView() override;

private:
    void finish(const QImage &image, const QString &path);

    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    bool m_finished = false;
    WeakRef<ImagePickerControllerDelegate> m_delegate;
    QPointer<QFileDialog> m_chooser;
};

} // namespace tk
