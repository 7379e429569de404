/*
 * Checks ImagePickerController: which sources it accepts, set and read through static calls, and
 * an album picker presented from a window's root view controller that shows a QFileDialog inside
 * its own view. Picking a file, handing an image or cancelling each reaches the delegate. The
 * delegate here dismisses the picker on each call, so presentedViewController goes back to null;
 * with no delegate, cancel closes the picker itself.
 */
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Window.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tk::ImagePickerController;
using PickerSource = tk::ImagePickerController::SourceType;

namespace {

// Stores each picked image and file path and counts cancels; each callback dismisses the picker,
// which is what clears presentedViewController in the tests.
struct Row : QObject, tk::ImagePickerControllerDelegate
{
    QList<QImage> picked;
    QStringList paths;
    int cancels = 0;
    void didFinishPickingMediaWithInfo(ImagePickerController *picker, const tk::ImagePickerMediaInfo &info) override
    {
        picked << info.originalImage;
        paths << info.filePath;
        picker->dismissViewController(true);
    }
    void imagePickerControllerDidCancel(ImagePickerController *picker) override
    {
        ++cancels;
        picker->dismissViewController(true);
    }
};

// A key window made visible with a root view controller to present pickers from.
struct Host
{
    tk::Window window;
    tk::ViewController *root = new tk::ViewController;
    Host()
    {
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
};

// Writes a 30×20 picture of one colour into the temporary directory; QImage::save picks the format
// from the file name's suffix.
QString writePicture(const QTemporaryDir &dir, const QString &name, QColor color)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

} // namespace

TEST(ImagePickerControllerTest, SourcesAvailableHere)
{
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(PickerSource::PhotoLibrary));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(PickerSource::SavedPhotosAlbum));
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(PickerSource::Camera));
    ImagePickerController picker;
    // Camera is not available, so setting it fails and the source stays PhotoLibrary, the default.
    EXPECT_FALSE(picker.setSourceType(PickerSource::Camera));
    EXPECT_EQ(picker.sourceType(), PickerSource::PhotoLibrary);
    EXPECT_TRUE(picker.setSourceType(PickerSource::SavedPhotosAlbum));
    // The source values are fixed: Camera is 1 and SavedPhotosAlbum is 2.
    EXPECT_EQ(static_cast<int>(PickerSource::SavedPhotosAlbum), 2);
    EXPECT_EQ(static_cast<int>(PickerSource::Camera), 1);

    // Availability is set for the class, so the picker made earlier now accepts Camera.
    ImagePickerController::setSourceTypeAvailable(PickerSource::Camera, true);
    EXPECT_TRUE(picker.setSourceType(PickerSource::Camera));
    ImagePickerController::setSourceTypeAvailable(PickerSource::PhotoLibrary, false);
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(PickerSource::PhotoLibrary));
}

TEST(ImagePickerControllerTest, AlbumIsAFileChooserInsideTheWindow)
{
    QTemporaryDir dir;
    const QString picture = writePicture(dir, "cargo.png", Qt::red);
    // A file named .txt holding text, for the refused pick below.
    const QString text = dir.filePath("note.txt");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();

    Host host;
    Row row;
    auto *picker = new ImagePickerController;
    picker->setSourceType(PickerSource::SavedPhotosAlbum);
    picker->setDelegate(&row);
    ASSERT_TRUE(host.root->presentViewController(picker, true));
    QFileDialog *chooser = picker->fileChooser();
    ASSERT_NE(chooser, nullptr);
    // The chooser is a child widget inside the picker's view, not a window of its own.
    EXPECT_FALSE(chooser->isWindow());
    EXPECT_TRUE(picker->view()->isAncestorOf(chooser));
    EXPECT_TRUE(chooser->nameFilters().join(' ').contains("*.png"));
    // Its labels in the program's language, whatever the machine's.
    EXPECT_EQ(chooser->labelText(QFileDialog::LookIn), "查找范围:");
    EXPECT_EQ(chooser->labelText(QFileDialog::FileName), "文件名:");
    EXPECT_EQ(chooser->labelText(QFileDialog::FileType), "文件类型:");
    EXPECT_EQ(chooser->labelText(QFileDialog::Accept), "打开");
    EXPECT_EQ(chooser->labelText(QFileDialog::Reject), "取消");

    // A file that is no picture is refused; the picker stays.
    EXPECT_FALSE(picker->pickFile(text));
    EXPECT_TRUE(row.picked.isEmpty());
    EXPECT_EQ(host.root->presentedViewController(), picker);

    // Choosing in the chooser hands the picture over.
    chooser->setDirectory(dir.path());
    chooser->selectFile(picture);
    auto *buttons = chooser->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QPushButton *open = nullptr;
    // The open button is the one in the accept role; it must be a QPushButton for the assert below
    // to pass.
    for (QAbstractButton *b : buttons->buttons()) {
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
            open = qobject_cast<QPushButton *>(b);
    }
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    // Clicking open loads the chosen file and hands image and path to the delegate, which
    // dismisses the picker.
    ASSERT_EQ(row.picked.size(), 1);
    EXPECT_EQ(row.picked.first().size(), QSize(30, 20));
    EXPECT_EQ(row.picked.first().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(row.paths.first(), picture);
    EXPECT_EQ(host.root->presentedViewController(), nullptr);
}

TEST(ImagePickerControllerTest, HandedPictureAndCancel)
{
    Host host;
    Row row;
    auto *picker = new ImagePickerController;
    picker->setDelegate(&row);
    host.root->presentViewController(picker, true);
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // pickImage hands the image straight to the delegate, without going through the file chooser.
    picker->pickImage(image);
    ASSERT_EQ(row.picked.size(), 1);
    EXPECT_EQ(row.picked.first(), image);

    auto *second = new ImagePickerController;
    second->setDelegate(&row);
    host.root->presentViewController(second, true);
    auto *buttons = second->fileChooser()->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    // Cancel in the chooser calls imagePickerControllerDidCancel once, and that callback dismisses
    // the picker.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(row.cancels, 1);
    EXPECT_EQ(host.root->presentedViewController(), nullptr);

    // Without a delegate the picker closes itself.
    auto *third = new ImagePickerController;
    host.root->presentViewController(third, false);
    // With no delegate to tell, cancel() dismisses the picker itself.
    third->cancel();
    EXPECT_EQ(host.root->presentedViewController(), nullptr);
}
