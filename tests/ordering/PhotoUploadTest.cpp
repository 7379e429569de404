// The photo strip of the cargo list against the fake service: the source sheet and its checks, the upload part
// (name, file name, type, JPEG bytes redrawn to 1024 on the longer side), answers appended in the order they come,
// thumbnails loaded from the bound list and deleted from it, and every kind of failure showing "上传失败".
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "CargoTestSupport.h"
#include "OrderingTestSupport.h"
#include "platform/foundation/Settings.h"
#include "ui/TNAPIPhotoUploadManager.h"
#include "ordering/TNCargoListViewController.h"
#include "ui/TNCargoPhotoUploadCell.h"
#include "ui/TNCargoPhotoUploadPreviewCell.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImagePickerController.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using Source = tk::ImagePickerController::SourceType;

namespace {

// Builds the data of a successful upload answer: the stored picture's address under "source_path",
// which the strip appends to the order.
QVariantMap stored(const QString &path)
{
    QVariantMap data;
    data.insert("source_path", path);
    return data;
}

// Each test points the program at a fake service that serves a 60×60 PNG at p/photo.png for
// thumbnails, and gives a new cargo list screen an empty order.
class PhotoUpload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on("p/photo.png", Reply::text(cargotest::png(cargotest::picture(60, 60)), 200, "image/png"));
        order = std::make_shared<TNOrderInfo>();
        list = new TNCargoListViewController;
        list->setOrderInfo(order);
    }
    void TearDown() override
    {
        // The tests switch picker sources on and off, so these are reset: no camera, the album
        // available.
        tk::ImagePickerController::setSourceTypeAvailable(Source::Camera, false);
        tk::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, true);
        ordertest::closeConnections();
    }
    TNCargoPhotoUploadCell *strip()
    {
        // The photo strip is the last row of section 0.
        tk::TableView *table = list->tableView();
        return qobject_cast<TNCargoPhotoUploadCell *>(
            table->cellForRowAtIndexPath(tk::IndexPath(table->numberOfRowsInSection(0) - 1, 0)));
    }
    QString url(const QString &name) const { return service.baseUrl() + "/p/" + name; }
    // Add button, "相册" (or "拍摄"), and the picture handed to the picker.
    void pick(const QImage &image, const QString &source = QStringLiteral("相册"))
    {
        ASSERT_TRUE(ui::tap(strip()->addButton()));
        tarn::test::settle();
        tk::AlertController *sheet = tk::AlertController::visibleAlert();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->titleLabel()->text(), "上传图片");
        QStringList titles;
        for (tk::AlertAction *action : sheet->actions())
            titles << action->title();
        EXPECT_EQ(titles, (QStringList{"相册", "拍摄", "取消"}));
        ASSERT_TRUE(ui::chooseAlertAction(source));
        auto *picker = ui::waitForScreen<tk::ImagePickerController>();
        ASSERT_NE(picker, nullptr);
        // The image is handed to the picker directly; settle lets the picker close and the upload
        // start.
        picker->pickImage(image);
        tarn::test::settle();
        EXPECT_EQ(ui::visibleScreen(), list) << "the picker closed";
    }

    FakeService service;
    ordertest::Stage stage;
    std::shared_ptr<TNOrderInfo> order;
    TNCargoListViewController *list = nullptr;
};

} // namespace

TEST_F(PhotoUpload, ThePartIsCargoPngOfTypePngHoldingAJpegWhoseLongerSideIs1024)
{
    // Every upload is answered with the same stored address.
    service.on("upload.do", Reply::ok(stored(url("photo.png"))));
    stage.push(list);
    struct Case { QImage image; QSize sent; };
    // The longer side is scaled to 1024 and the ratio is kept. 600×1200 gives 600 × 1024/1200 =
    // 512. 1500×300 gives 300 × 1024/1500 ≈ 204.8, rounded to 205.
    const QList<Case> cases{{cargotest::picture(600, 1200), QSize(512, 1024)},
                            {cargotest::picture(1500, 300), QSize(1024, 205)}};
    int n = 0;
    for (const Case &c : cases) {
        pick(c.image);
        // n counts the uploads sent so far, so each pass waits for its own request.
        ASSERT_TRUE(service.waitForRequests(++n, "upload.do"));
        const tarn::test::RecordedRequest request = service.last("upload.do");
        EXPECT_EQ(request.method, "POST");
        const QList<cargotest::Part> parts = cargotest::parts(request.contentType(), request.body);
        ASSERT_EQ(parts.size(), 1) << "no form fields, one file part";
        EXPECT_EQ(parts.first().name(), "cargo");
        EXPECT_EQ(parts.first().fileName(), "cargo.png");
        EXPECT_EQ(parts.first().contentType, "image/png");
        // The bytes begin with the JPEG start marker, though the part is named and typed as PNG.
        EXPECT_TRUE(parts.first().data.startsWith("\xFF\xD8")) << "JPEG bytes";
        EXPECT_EQ(QImage::fromData(parts.first().data, "JPEG").size(), c.sent);
        EXPECT_TRUE(strip()->imageToUpload().isNull()) << "taken by the part";
    }
    // Both answers carry the same address and still give two entries, so duplicates are appended,
    // not merged.
    TARN_WAIT_UNTIL(order->cargo_img().size() == 2);
}

TEST_F(PhotoUpload, TwoQuickPicksAreBothAppendedInTheOrderOfTheAnswers)
{
    // The first upload is answered only once the second one's answer is in.
    auto calls = std::make_shared<std::atomic<int>>(0);
    std::promise<void> releaseFirst;
    std::shared_future<void> firstReleased = releaseFirst.get_future().share();
    const QString slow = url("slow.png"), fast = url("fast.png");
    service.on("upload.do", [=](const tarn::test::RecordedRequest &) {
        // The first request blocks in the handler until the test releases it, so the second
        // upload's answer reaches the program first.
        if ((*calls)++ == 0) {
            firstReleased.wait_for(std::chrono::seconds(60)); // the ceiling only ends a hung test
            return Reply::ok(stored(slow));
        }
        return Reply::ok(stored(fast));
    });
    stage.push(list);
    pick(cargotest::picture(300, 200));
    pick(cargotest::picture(200, 300));
    // After this wait only the second pick's address is in.
    TARN_WAIT_UNTIL(order->cargo_img().size() == 1, 30000);
    EXPECT_EQ(order->cargo_img(), QVariantList{fast});
    // Releasing the first answer appends its address after the fast one: entries follow the order
    // in which answers arrive, not the order of the picks.
    releaseFirst.set_value();
    TARN_WAIT_UNTIL(order->cargo_img().size() == 2, 30000);
    EXPECT_EQ(order->cargo_img(), (QVariantList{url("fast.png"), url("slow.png")}));
    EXPECT_EQ(strip()->collectionView()->numberOfItemsInSection(0), 2);
    // The strip shows and edits the order's list itself, so a change made through either one is
    // seen by both.
    EXPECT_EQ(strip()->photos().get(), &order->cargo_img()) << "the order's own list";
}

TEST_F(PhotoUpload, BoundAddressesShowAsThumbnailsAndDeletingTheMiddleOneKeepsTheOthersInOrder)
{
    // Distinct query strings give three addresses that the fake service answers from one path, so
    // its count shows one load per thumbnail.
    const QString a = url("photo.png") + "?a", b = url("photo.png") + "?b", c = url("photo.png") + "?c";
    order->setCargo_img({a, b, c});
    stage.push(list);
    tk::CollectionView *strip = this->strip()->collectionView();
    ASSERT_EQ(strip->numberOfItemsInSection(0), 3);
    auto thumb = [&](int i) {
        return qobject_cast<TNCargoPhotoUploadPreviewCell *>(strip->cellForItem(tk::IndexPath(i, 0)));
    };
    ASSERT_NE(thumb(0), nullptr);
    EXPECT_EQ(thumb(0)->photoImageView()->photoUrl(), a);
    EXPECT_EQ(thumb(2)->photoImageView()->photoUrl(), c);
    // Thumbnails are as wide as the strip's fixed height.
    EXPECT_EQ(thumb(0)->width(), TNCargoPhotoUploadCell::kStripHeight);
    // Each thumbnail loads its own picture, once.
    TARN_WAIT_UNTIL(!thumb(0)->photoImageView()->photoImageView()->image().isNull()
                    && !thumb(1)->photoImageView()->photoImageView()->image().isNull()
                    && !thumb(2)->photoImageView()->photoImageView()->image().isNull());
    EXPECT_EQ(service.count("p/photo.png"), 3);

    // Deleting the middle thumbnail removes it from the order's list, and c moves from index 2 to
    // index 1.
    ASSERT_TRUE(ui::tap(thumb(1)->photoImageView()->deleteButton()));
    tarn::test::settle();
    EXPECT_EQ(order->cargo_img(), (QVariantList{a, c}));
    ASSERT_EQ(strip->numberOfItemsInSection(0), 2);
    EXPECT_EQ(thumb(1)->photoImageView()->photoUrl(), c);
    EXPECT_EQ(service.count("upload.do"), 0) << "a delete sends nothing";
}

TEST_F(PhotoUpload, RefusedFailedAndPathlessUploadsShowUploadFailedAndAppendNothing)
{
    struct Case { const char *what; Reply reply; };
    // Four kinds of failure: an error envelope, an HTTP 500, a success without source_path, and a
    // success with no data at all.
    const QList<Case> cases{
        {"refused", Reply::envelope("QZ10001", "只能上传图片")},
        {"transport failure", Reply::text("oops", 500)},
        {"no source_path", Reply::ok(QVariantMap{})},
        {"no data", Reply::ok()},
    };
    stage.push(list);
    int n = 0;
    for (const Case &c : cases) {
        service.on("upload.do", c.reply);
        // Clearing first makes sure the wait below sees this pass's message, not the previous
        // one's.
        ordertest::clearMessages();
        pick(cargotest::picture(40, 40));
        ASSERT_TRUE(service.waitForRequests(++n, "upload.do"));
        TARN_WAIT_UNTIL(ordertest::errorShown() == "上传失败", 30000);
        EXPECT_TRUE(order->cargo_img().isEmpty()) << c.what;
        EXPECT_EQ(strip()->collectionView()->numberOfItemsInSection(0), 0) << c.what;
    }
}

TEST_F(PhotoUpload, UnavailableCameraOrAlbumShowsItsTextAndPresentsNothing)
{
    stage.push(list);
    struct Case { QString action; Source source; QString shown; };
    const QList<Case> cases{
        {"拍摄", Source::Camera, "请到系统设置->隐私->相机中允许访问相机"},
        {"相册", Source::SavedPhotosAlbum, "请到系统设置->隐私->照片中允许访问相册"},
    };
    for (const Case &c : cases) {
        // A source marked unavailable makes its action show that source's permission text instead
        // of a picker.
        tk::ImagePickerController::setSourceTypeAvailable(c.source, false);
        ordertest::clearMessages();
        ASSERT_TRUE(ui::tap(strip()->addButton()));
        tarn::test::settle();
        ASSERT_TRUE(ui::chooseAlertAction(c.action));
        tarn::test::settle();
        EXPECT_EQ(ordertest::errorShown(), c.shown);
        EXPECT_EQ(ui::visibleScreen(), list) << c.action.toStdString();
    }
    // "取消" closes the sheet with no picker shown and nothing sent.
    ordertest::clearMessages();
    ASSERT_TRUE(ui::tap(strip()->addButton()));
    tarn::test::settle();
    ASSERT_TRUE(ui::chooseAlertAction("取消"));
    tarn::test::settle();
    EXPECT_EQ(ui::visibleScreen(), list);
    EXPECT_EQ(service.count("upload.do"), 0);
}

TEST_F(PhotoUpload, TheCameraTakesAPictureWhenTheDeviceHasOne)
{
    // The camera is made available, so "拍摄" opens the picker just as "相册" does.
    tk::ImagePickerController::setSourceTypeAvailable(Source::Camera, true);
    service.on("upload.do", Reply::ok(stored(url("photo.png"))));
    stage.push(list);
    pick(cargotest::picture(800, 600), "拍摄");
    TARN_WAIT_UNTIL(order->cargo_img().size() == 1);
}

TEST(PhotoUploadManager, IsTheUploadOfUploadDo)
{
    TNAPIPhotoUploadManager manager;
    EXPECT_EQ(manager.methodName(), "upload.do");
    EXPECT_EQ(manager.serviceType(), "TNServiceTarn");
    EXPECT_EQ(manager.requestType(), RTAPIManagerRequestTypeUpload);
    EXPECT_EQ(manager.repeatPolicy(), RTAPIRepeatPolicy::SendEvery);
}

// The service keeps 9 pictures of an order: the add button offers the sources for the 9th and says so for a 10th.
TEST_F(PhotoUpload, TheStripTakesUpToTheNinePicturesTheServiceKeeps)
{
    struct Case
    {
        int held;
        bool sheetOpens;
        QString shown;
    };
    // With 8 pictures held the sheet still opens for a ninth; with 9 the add button shows the
    // limit text and no sheet.
    const Case cases[] = {{8, true, ""}, {9, false, "货物图片不能超过9张"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        QVariantList held;
        // Distinct query strings keep the addresses different from one another.
        for (int i = 0; i < c.held; ++i)
            held << url("photo.png") + "?" + QString::number(i);
        order->setCargo_img(held);
        // The earlier screen is still pushed after the first case, so a new list screen bound to
        // the nine-picture list is made for the second.
        if (c.held != cases[0].held) {
            list = new TNCargoListViewController;
            list->setOrderInfo(order);
        }
        stage.push(list);
        ordertest::clearMessages();
        ASSERT_TRUE(ui::tap(strip()->addButton()));
        tarn::test::settle();
        EXPECT_EQ(ordertest::errorShown(), c.shown);
        EXPECT_EQ(tk::AlertController::visibleAlert() != nullptr, c.sheetOpens);
        if (c.sheetOpens) {
            ASSERT_TRUE(ui::chooseAlertAction("取消"));
            tarn::test::settle();
        }
        EXPECT_EQ(ui::visibleScreen(), list);
        // Whether cancelled or refused, the order's list is left as it was.
        EXPECT_EQ(order->cargo_img(), held) << "nothing added";
    }
    // No case sends an upload.
    EXPECT_EQ(service.count("upload.do"), 0);
}
