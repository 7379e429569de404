// The picture source of the avatar row and the photo strip: the sheet under the row's own title, each source's
// picker, the album opened in the album folder (made, owner-only, when missing), and the picked picture handed over
// once the picker is gone.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/ui/AlertController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/TNPictureSource.h"
#include "ui/TNUIUtils.h"

namespace {

namespace ui = tarn::test::ui;
using PictureSourceKind = tk::ImagePickerController::SourceType;

// The sources this machine offers, as the test sets them; put back as they were when it ends.
struct PictureSourcesOffered
{
    // The three source kinds the constructor changes, in the order their earlier settings are kept
    // in before[], so the destructor can put each back by the same index.
    static constexpr PictureSourceKind kKinds[] = {PictureSourceKind::PhotoLibrary, PictureSourceKind::SavedPhotosAlbum,
                                                   PictureSourceKind::Camera};
    // before[i] is whether kKinds[i] was offered before this object changed anything; without it,
    // a case that turns a source off would leak into later tests.
    bool before[3] = {};
    // album turns PhotoLibrary and SavedPhotosAlbum on or off together, while camera sets Camera
    // alone.
    PictureSourcesOffered(bool album, bool camera)
    {
        // Every setting is read before any is written, so the saved values are the machine's own
        // and not this object's.
        for (int i = 0; i < 3; ++i)
            before[i] = tk::ImagePickerController::isSourceTypeAvailable(kKinds[i]);
        tk::ImagePickerController::setSourceTypeAvailable(PictureSourceKind::PhotoLibrary, album);
        tk::ImagePickerController::setSourceTypeAvailable(PictureSourceKind::SavedPhotosAlbum, album);
        tk::ImagePickerController::setSourceTypeAvailable(PictureSourceKind::Camera, camera);
    }
    // Declared as a local inside each loop pass, it is destroyed and restores the sources at the
    // end of every case, not only at the end of the test.
    ~PictureSourcesOffered()
    {
        for (int i = 0; i < 3; ++i)
            tk::ImagePickerController::setSourceTypeAvailable(kKinds[i], before[i]);
    }
};

// A screen with one row on it that owns a picture source.
struct PictureSourceStage
{
    tk::Window window;
    // A QPointer reads null if the screen is destroyed by another owner, so later reads see null
    // rather than a dangling pointer.
    QPointer<tk::ViewController> screen = new tk::ViewController;
    // The row sits in the screen's view, which is how the source finds a screen to show its sheet
    // on; ARowOnNoScreenShowsNoSheet covers a row with no parent.
    QWidget *row = new QWidget(screen->view());
    // Every image the source's callback delivers is appended, so its size counts the hand-overs.
    QList<QImage> picked;
    // Members are built in declaration order, so row and picked exist before the source is made
    // and its callback captures this. The title and object name given here are the ones the sheet
    // test checks.
    TNPictureSource *source = new TNPictureSource(row, QStringLiteral("上传图片"), QStringLiteral("photoSourceSheet"),
                                                  [this](const QImage &image) { picked << image; });
    PictureSourceStage()
    {
        // The screen becomes the root of a visible key window and the overlay is pointed at it;
        // hideMsg clears any message left by an earlier test, and settle lets pending events run.
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        tk::MessageOverlay::setHostWindow(&window);
        TNUIUtils::hideMsg();
        tarn::test::settle();
    }
    ~PictureSourceStage()
    {
        // The message is cleared and the overlay detached while the window still exists.
        TNUIUtils::hideMsg();
        tk::MessageOverlay::setHostWindow(nullptr);
    }
    // The message shown, "" when none.
    static QString shown()
    {
        tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
        // The overlay's text is returned only while it is showing, so a hidden overlay's leftover
        // text reads as none.
        return overlay->isShowing() ? overlay->text() : QString();
    }
    // The sheet, then `title` on it; answers the picker that opened (nullptr when none did).
    tk::ImagePickerController *choose(const QString &title)
    {
        source->showSheet();
        // Lets the sheet come up before an action is looked for on it.
        tarn::test::settle();
        // This is false when the sheet has no action with this title.
        if (!ui::chooseAlertAction(title))
            return nullptr;
        tarn::test::settle();
        // The cast yields nullptr when what is shown over the screen is no image picker, as when
        // the source refused with a message instead.
        return qobject_cast<tk::ImagePickerController *>(ui::visibleScreen(screen));
    }
};

// A 30 × 20 picture of one colour, so the size and the pixel at (0, 0) identify it after the
// hand-over.
QImage pictureSourceSample()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(0x0091FF));
    return image;
}

int pictureSourceMode(const QString &path)
{
    struct stat info {};
    // This gives the permission bits only, for example 0700, with the file-type bits masked off;
    // it is -1 when stat fails, as for a missing path.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

TEST(PictureSource, TheSheetOffersAlbumCameraAndCancelUnderTheRowsTitle)
{
    const PictureSourcesOffered offered(true, true);
    PictureSourceStage stage;
    stage.source->showSheet();
    tarn::test::settle();
    tk::AlertController *sheet = ui::visibleAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->objectName(), "photoSourceSheet");
    EXPECT_EQ(sheet->titleLabel()->text(), "上传图片");
    EXPECT_TRUE(sheet->message().isEmpty());
    QStringList titles;
    for (tk::AlertAction *action : sheet->actions())
        titles << action->title();
    // The action order is album, then camera, then cancel.
    EXPECT_EQ(titles, (QStringList{"相册", "拍摄", "取消"}));
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("取消")));
    // The sheet goes away asynchronously, so the test waits before checking that the screen is on
    // top again and nothing was handed over.
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    EXPECT_EQ(ui::visibleScreen(stage.screen), stage.screen.data());
    EXPECT_TRUE(stage.picked.isEmpty());
}

TEST(PictureSource, EachSourceOpensItsPickerAndHandsOverThePictureOnceThePickerIsGone)
{
    struct Case { const char *title; PictureSourceKind kind; };
    // Each sheet title is paired with the source type its picker must carry; the album title opens
    // SavedPhotosAlbum, not PhotoLibrary.
    for (const Case &c : {Case{"相册", PictureSourceKind::SavedPhotosAlbum}, Case{"拍摄", PictureSourceKind::Camera}}) {
        SCOPED_TRACE(c.title);
        const PictureSourcesOffered offered(true, true);
        const QString album = TNUIUtils::photosAlbumDir();
        // With the album folder removed first, finding it afterwards with mode 0700 shows the
        // source made it.
        QDir(album).removeRecursively();
        PictureSourceStage stage;
        tk::ImagePickerController *picker = stage.choose(QString::fromUtf8(c.title));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), "imagePickerController");
        EXPECT_EQ(picker->sourceType(), c.kind);
        if (c.kind == PictureSourceKind::SavedPhotosAlbum) {
            // The album opens in the album folder, made owner-only as everything under the home folder.
            ASSERT_NE(picker->fileChooser(), nullptr);
            EXPECT_EQ(QFileInfo(picker->fileChooser()->directory().absolutePath()), QFileInfo(album));
            EXPECT_EQ(pictureSourceMode(album), 0700);
        }
        EXPECT_TRUE(stage.picked.isEmpty());
        // Simulates the user choosing the sample; after settle the picker must be gone and exactly
        // one picture handed over.
        picker->pickImage(pictureSourceSample());
        tarn::test::settle();
        EXPECT_EQ(ui::visibleScreen(stage.screen), stage.screen.data()) << "the picker closed";
        ASSERT_EQ(stage.picked.size(), 1);
        EXPECT_EQ(stage.picked.first().size(), QSize(30, 20));
        EXPECT_EQ(stage.picked.first().pixelColor(0, 0), QColor(0x0091FF));
    }
}

TEST(PictureSource, ACancelledPickerHandsNothingOver)
{
    const PictureSourcesOffered offered(true, true);
    PictureSourceStage stage;
    tk::ImagePickerController *picker = stage.choose(QStringLiteral("相册"));
    ASSERT_NE(picker, nullptr);
    picker->cancel();
    tarn::test::settle();
    EXPECT_EQ(ui::visibleScreen(stage.screen), stage.screen.data()) << "the picker closed";
    EXPECT_TRUE(stage.picked.isEmpty());
}

TEST(PictureSource, ASourceThatMayNotBeUsedSaysSoAndOpensNothing)
{
    struct Case { const char *title; PictureSourceKind kind; const char *text; };
    const Case cases[] = {{"相册", PictureSourceKind::SavedPhotosAlbum, "请到系统设置->隐私->照片中允许访问相册"},
                          {"拍摄", PictureSourceKind::Camera, "请到系统设置->隐私->相机中允许访问相机"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Only the source under test is turned off, and the other stays offered.
        const PictureSourcesOffered offered(c.kind != PictureSourceKind::SavedPhotosAlbum,
                                            c.kind != PictureSourceKind::Camera);
        PictureSourceStage stage;
        // A null result means no picker opened; the refusal shows up as the overlay's text
        // instead.
        EXPECT_EQ(stage.choose(QString::fromUtf8(c.title)), nullptr);
        EXPECT_EQ(PictureSourceStage::shown(), QString::fromUtf8(c.text));
    }
}

TEST(PictureSource, ARowOnNoScreenShowsNoSheet)
{
    QWidget row;
    // The callback is empty, and the row has no parent, so there is no screen to show a sheet on.
    TNPictureSource source(&row, QStringLiteral("修改头像"), QStringLiteral("avatarSourceSheet"), {});
    source.showSheet();
    tarn::test::settle();
    EXPECT_EQ(ui::visibleAlert(), nullptr);
}
