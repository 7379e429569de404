#pragma once
// Where a row's picture comes from: an action sheet ("相册", "拍摄", "取消") under the row's own title, then the
// picker of that source on the row's screen. The saved-photos album opens in the album folder of the device's home
// (made when missing); a source that may not be used says so and opens nothing. The picked picture is handed to
// `picked` after the picker has been dismissed; a cancelled picker hands nothing.
#include <QImage>
#include <QObject>
#include <functional>

#include "platform/ui/ImagePickerController.h"

class TNPictureSource : public QObject, public tk::ImagePickerControllerDelegate
{
    Q_OBJECT
public:
    // `row` shows the sheet and the picker on its screen and owns this source.
    TNPictureSource(QWidget *row, const QString &sheetTitle, const QString &sheetName,
                    std::function<void(const QImage &)> picked);

    // The sheet; nothing when the row is on no screen.
    void showSheet();
    // "相册" and "拍摄".
    void openAlbum();
    void openCamera();

    void didFinishPickingMediaWithInfo(tk::ImagePickerController *picker,
                                       const tk::ImagePickerMediaInfo &info) override;
    void imagePickerControllerDidCancel(tk::ImagePickerController *picker) override;

private:
    void presentPicker(tk::ImagePickerController::SourceType sourceType);

    QWidget *m_row;
    QString m_sheetTitle;
    QString m_sheetName;
    std::function<void(const QImage &)> m_picked;
};
