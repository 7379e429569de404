/*
 * Offers the row's picture sources in an action sheet and turns a choice into a picker. showSheet
 * presents the sheet on the row's screen; its two actions go through openAlbum or openCamera,
 * which check access before presentPicker. The picker reports back through the two delegate
 * methods at the end, which dismiss it. The sheet's actions hold this source only weakly.
 */
#include "ui/TNPictureSource.h"

#include <QFileDialog>
#include <QPointer>

#include "platform/foundation/Files.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"
#include "ui/TNUIUtils.h"

TNPictureSource::TNPictureSource(QWidget *row, const QString &sheetTitle, const QString &sheetName,
                                 std::function<void(const QImage &)> picked)
    : QObject(row), m_row(row), m_sheetTitle(sheetTitle), m_sheetName(sheetName), m_picked(std::move(picked))
{
}

void TNPictureSource::showSheet()
{
    // The screen is looked up on every call, so a row that has left its screen shows no sheet.
    tk::ViewController *presenter = tk::ViewController::of(m_row);
    if (!presenter)
        return;
    auto *sheet = new tk::AlertController(m_sheetTitle, QString(), tk::AlertController::Style::ActionSheet);
    sheet->setObjectName(m_sheetName);
    // The actions may run after this source is gone; the guarded pointer turns them into no-ops
    // then.
    const QPointer<TNPictureSource> self(this);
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

void TNPictureSource::openAlbum()
{
    if (!TNUIUtils::isPhotosAlbumAccessible()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请到系统设置->隐私->照片中允许访问相册"));
        return;
    }
    presentPicker(tk::ImagePickerController::SourceType::SavedPhotosAlbum);
}

void TNPictureSource::openCamera()
{
    if (!TNUIUtils::isCameraAccessible()) {
        TNUIUtils::showErrorMsg(QStringLiteral("请到系统设置->隐私->相机中允许访问相机"));
        return;
    }
    presentPicker(tk::ImagePickerController::SourceType::Camera);
}

void TNPictureSource::presentPicker(tk::ImagePickerController::SourceType sourceType)
{
    tk::ViewController *presenter = tk::ViewController::of(m_row);
    if (!presenter)
        return;
    auto *picker = new tk::ImagePickerController;
    picker->setObjectName(QStringLiteral("imagePickerController"));
    picker->setSourceType(sourceType);
    picker->setDelegate(this);
    // A picker that could not be presented is never shown or dismissed, so it is freed here.
    if (!presenter->presentViewController(picker, true)) {
        delete picker;
        return;
    }
    // The saved-photos album is the album folder of the device's home.
    if (sourceType == tk::ImagePickerController::SourceType::SavedPhotosAlbum && picker->fileChooser()) {
        const QString album = TNUIUtils::photosAlbumDir();
        // The folder is set only when making (or finding) it answers a path; otherwise the chooser
        // keeps its own start.
        if (!fd::Files::makeDir(album).isEmpty())
            picker->fileChooser()->setDirectory(album);
    }
}

void TNPictureSource::didFinishPickingMediaWithInfo(tk::ImagePickerController *picker,
                                                    const tk::ImagePickerMediaInfo &info)
{
    // Dismissed first, so the callback runs with the picker already going away; with no callback
    // the picture is dropped.
    picker->dismissViewController(true);
    if (m_picked)
        m_picked(info.originalImage);
}

void TNPictureSource::imagePickerControllerDidCancel(tk::ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

#include "moc_TNPictureSource.cpp"
