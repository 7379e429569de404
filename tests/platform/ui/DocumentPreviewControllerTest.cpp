/*
 * Tests the document preview controller, which reads its items from a Source data source whose
 * Items name a local file path and a title. The first test downloads a PNG from a fake service
 * with RemoteImageLoader, then previews the loader's file on disk and checks the title and the
 * pixels shown. The second test covers a missing file with a note shown in its place, an untitled
 * item that takes its file name as the title, and a source emptied before a reload.
 */
#include "platform/foundation/NetworkAccess.h"
#include "platform/ui/DocumentPreviewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RemoteImageLoader.h"

#include "support/FakeService.h"
#include "support/Pictures.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tk::DocumentPreviewController;

namespace {

struct Item : tk::DocumentPreviewItem
{
    Item(QString p, QString t) : path(std::move(p)), title(std::move(t)) {}
    QString path;
    QString title;
    QUrl previewItemURL() const override { return QUrl::fromLocalFile(path); }
    QString previewItemTitle() const override { return title; }
};

struct Source : QObject, tk::DocumentPreviewDataSource
{
    // previewItemAtIndex hands out addresses into this vector, which stay valid only until it is
    // next changed; the test calls reloadData after clearing it.
    std::vector<Item> items;
    int numberOfPreviewItemsInPreviewController(DocumentPreviewController *) override { return int(items.size()); }
    tk::DocumentPreviewItem *previewItemAtIndex(DocumentPreviewController *, int index) override
    {
        // at() throws std::out_of_range for an index outside the vector.
        return &items.at(size_t(index));
    }
};

// A 12x8 image in one plain colour, so any pixel can be checked against that colour.
QByteArray png(QColor color)
{
    return tarn::test::plainPng(color, QSize(12, 8));
}

} // namespace

TEST(DocumentPreviewControllerTest, ShowsTheLoadersDiskFileOfAPictureWithATitle)
{
    tarn::test::FakeService service;
    service.on("photo.png", tarn::test::Reply::text(png(Qt::magenta), 200, "image/png"));
    const QString url = service.baseUrl() + "/photo.png";
    auto *loader = tk::RemoteImageLoader::shared();
    tk::ImageView view;
    loader->setImage(&view, url);
    // Waits until the loader has delivered the picture, so its disk path can be previewed.
    TARN_WAIT_UNTIL(!view.image().isNull());
    fd::NetworkAccess::manager()->clearConnectionCache();

    Source source;
    source.items.push_back(Item(loader->diskPathForUrl(url), "预览"));
    DocumentPreviewController preview;
    preview.setDataSource(&source);
    preview.view()->resize(375, 667);
    preview.reloadData();
    EXPECT_EQ(preview.title(), "预览");
    EXPECT_EQ(preview.shownFilePath(), loader->diskPathForUrl(url));
    EXPECT_TRUE(preview.isShowingFile());
    // A magenta corner pixel shows that the image displayed was decoded from the downloaded bytes.
    EXPECT_EQ(preview.shownImage().pixelColor(0, 0), QColor(Qt::magenta));
}

TEST(DocumentPreviewControllerTest, MissingFileAndUntitledItems)
{
    QTemporaryDir dir;
    Source source;
    source.items.push_back(Item(dir.filePath("never-stored"), "预览"));
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(dir.filePath("shot.png"));
    source.items.push_back(Item(dir.filePath("shot.png"), QString()));

    DocumentPreviewController preview;
    preview.setDataSource(&source);
    preview.view();
    preview.reloadData();
    EXPECT_EQ(preview.title(), "预览");
    // The file was never written, so the controller shows the item's title and a non-empty note in
    // place of a file.
    EXPECT_FALSE(preview.isShowingFile());
    auto *note = preview.view()->findChild<QLabel *>("documentPreviewNote");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->text().isEmpty());

    preview.setCurrentPreviewItemIndex(1);
    // An empty title falls back to the file name, and a file that exists clears the note.
    EXPECT_EQ(preview.title(), "shot.png");
    EXPECT_TRUE(preview.isShowingFile());
    EXPECT_TRUE(note->text().isEmpty());

    source.items.clear();
    preview.reloadData();
    // With no items left, there is no current item and the shown path is empty.
    EXPECT_EQ(preview.currentPreviewItem(), nullptr);
    EXPECT_TRUE(preview.shownFilePath().isEmpty());
}
