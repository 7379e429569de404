// The rows of the order detail, on the real screen: the header and time rows and the freight box for every kind of
// order (transit time, hours since loading from fd::Clock's now, arrival, distance, price, missing times), the call
// sheet by which numbers a contact has, the picture strip refilled and its tap opening the preview of that picture,
// and the remark.
#include <gtest/gtest.h>

#include "OrderDetailTestSupport.h"
#include "orders/TNCargoPhotoCell.h"
#include "orders/TNCargoRemarkCell.h"
#include "orders/TNOrderDetailContactCell.h"
#include "orders/TNOrderDetailHeaderCell.h"
#include "orders/TNOrderDetailTimeCell.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "ui/TNPreviewController.h"

namespace ui = tarn::test::ui;
using namespace detailtest;

namespace {

// Fixed "now" for every test here, at noon; all case times are built from it with at(), so hour
// counts and arrival times come out the same on every run.
const QDateTime kNow(QDate(2026, 12, 13), QTime(12, 0));

// Turns a signed offset in minutes into the service's "yyyy-MM-dd HH:mm:ss" text. For example,
// at(-90) is 10:30 on kNow's day, and at(5 * 60) is 17:00.
QString at(qint64 minutesFromNow) { return kNow.addSecs(minutesFromNow * 60).toString("yyyy-MM-dd HH:mm:ss"); }

class OrderDetailRows : public ::testing::Test
{
protected:
    // Pins fd::Clock to kNow so that hours since loading are fixed. UrlOpener records instead of
    // opening, and its list starts empty so that each test sees only the addresses it dialled.
    void SetUp() override
    {
        fd::Clock::setForTesting(kNow);
        fd::UrlOpener::instance().recordInsteadOfOpening(true);
        fd::UrlOpener::instance().clearOpenedUrls();
    }
    // Undoes SetUp: the clock goes back to real time, and the recorded addresses are dropped
    // before recording is switched off so that later tests open URLs normally. Messages left by
    // the screen are cleared as well.
    void TearDown() override
    {
        fd::Clock::resetForTesting();
        fd::UrlOpener::instance().clearOpenedUrls();
        fd::UrlOpener::instance().recordInsteadOfOpening(false);
        ordertest::clearMessages();
    }

    // Navigation stage the detail screens are pushed on. Each looping test pops back to stage.root
    // before the next case.
    ordertest::Stage stage;
};

// One order variant and the texts the header and time cells must then show for it.
struct HeaderCase
{
    const char *name;
    // Changes are applied in list order through with(), each on the result of the one before.
    QList<QPair<QString, QVariant>> changes; // path → value (invalid: removed)
    QString distance;
    QString deadline;
    QString surplus;
    QString orderTime;
    QString loadTime;
    QString arriveTime;
    QString price;
};

} // namespace

// Expected texts follow from kNow and the base order. Loaded at 10:00 the day before gives 26
// hours since loading. Loaded 90 minutes ago shows "1小时" and 59 minutes ago shows "0小时", so whole
// hours are cut down. Arrival is loading plus transit hours: 10:30 plus 36 hours is 22:30 the next
// day.
TEST_F(OrderDetailRows, HeaderTimesAndPriceForEveryKindOfOrder)
{
    // An invalid QVariant, which with() turns into removing that key.
    const QVariant none;
    // Edge cases in this table: a transit time of 0 or below shows "待确认" but is still added to
    // loading (10:00 − 4 h = 06:00). A real arrival turns the label into "送达时间" and the remaining
    // time into "已送达". With no loading time, only the expected loading date shows. A distance of
    // 26.9 shows 26. A price below 1 shows "待确认".
    const HeaderCase cases[] = {
        {"loaded 90 minutes ago, 36 hours promised",
         {{"logisticsInfo.actual_time", at(-90)}},
         "距离: 1468公里", "36小时", "1小时", "下单时间: 2026-12-11 18:20", "装货时间: 2026-12-13 10:30",
         "预计到达: 2026-12-14 22:30", "1234.50"},
        {"loaded 59 minutes ago",
         {{"logisticsInfo.actual_time", at(-59)}},
         "距离: 1468公里", "36小时", "0小时", "下单时间: 2026-12-11 18:20", "装货时间: 2026-12-13 11:01",
         "预计到达: 2026-12-14 23:01", "1234.50"},
        {"loading 5 hours ahead",
         {{"logisticsInfo.actual_time", at(5 * 60)}},
         "距离: 1468公里", "36小时", "5小时", "下单时间: 2026-12-11 18:20", "装货时间: 2026-12-13 17:00",
         "预计到达: 2026-12-15 05:00", "1234.50"},
        {"transit time 0: not confirmed, arrival at the loading time",
         {{"logisticsInfo.expected_arrive_time", 0}, {"logisticsInfo.actual_time", at(-90)}},
         "距离: 1468公里", "待确认", "1小时", "下单时间: 2026-12-11 18:20", "装货时间: 2026-12-13 10:30",
         "预计到达: 2026-12-13 10:30", "1234.50"},
        {"transit time below 0",
         {{"logisticsInfo.expected_arrive_time", -4}},
         "距离: 1468公里", "待确认", "26小时", "下单时间: 2026-12-11 18:20", "装货时间: 2026-12-12 10:00",
         "预计到达: 2026-12-12 06:00", "1234.50"},
        {"arrived",
         {{"logisticsInfo.real_arrive_time", at(-30)}},
         "距离: 1468公里", "36小时", "已送达", "下单时间: 2026-12-11 18:20", "装货时间: 2026-12-12 10:00",
         "送达时间: 2026-12-13 11:30", "1234.50"},
        {"arrived without a loading time",
         {{"logisticsInfo.actual_time", none}, {"logisticsInfo.real_arrive_time", at(-30)}},
         "距离: 1468公里", "36小时", "已送达", "下单时间: 2026-12-11 18:20", "预期装货: 2026-12-12",
         "送达时间: 2026-12-13 11:30", "1234.50"},
        {"neither loaded nor arrived",
         {{"logisticsInfo.actual_time", none}},
         "距离: 1468公里", "36小时", "待确认", "下单时间: 2026-12-11 18:20", "预期装货: 2026-12-12", "预计到达: ",
         "1234.50"},
        {"distance 26.9, no order time",
         {{"line.distance", 26.9}, {"order_time", none}},
         "距离: 26公里", "36小时", "26小时", "下单时间: ", "装货时间: 2026-12-12 10:00", "预计到达: 2026-12-13 22:00",
         "1234.50"},
        {"no price", {{"price", none}}, "距离: 1468公里", "36小时", "26小时", "下单时间: 2026-12-11 18:20",
         "装货时间: 2026-12-12 10:00", "预计到达: 2026-12-13 22:00", "待确认"},
        {"price 0", {{"price", 0}}, "距离: 1468公里", "36小时", "26小时", "下单时间: 2026-12-11 18:20",
         "装货时间: 2026-12-12 10:00", "预计到达: 2026-12-13 22:00", "待确认"},
        {"price 0.99", {{"price", 0.99}}, "距离: 1468公里", "36小时", "26小时", "下单时间: 2026-12-11 18:20",
         "装货时间: 2026-12-12 10:00", "预计到达: 2026-12-13 22:00", "待确认"},
        {"price 1", {{"price", 1}}, "距离: 1468公里", "36小时", "26小时", "下单时间: 2026-12-11 18:20",
         "装货时间: 2026-12-12 10:00", "预计到达: 2026-12-13 22:00", "1.00"},
        {"price 12.5", {{"price", 12.5}}, "距离: 1468公里", "36小时", "26小时", "下单时间: 2026-12-11 18:20",
         "装货时间: 2026-12-12 10:00", "预计到达: 2026-12-13 22:00", "12.50"},
        // Beyond every 32-bit field: the intended whole numbers show, nothing wraps.
        {"huge figures",
         {{"line.distance", 9.0e12}, {"logisticsInfo.expected_arrive_time", qint64(5000000000)},
          {"price", 3.0e9}, {"logisticsInfo.actual_time", none}},
         "距离: 9000000000000公里", "5000000000小时", "待确认", "下单时间: 2026-12-11 18:20", "预期装货: 2026-12-12",
         "预计到达: ", "3000000000.00"},
        {"loaded a century ago (more seconds than 32 bits hold)",
         {{"logisticsInfo.actual_time", "1926-12-13 12:00:00"}},
         "距离: 1468公里", "36小时", "876600小时", "下单时间: 2026-12-11 18:20", "装货时间: 1926-12-13 12:00",
         "预计到达: 1926-12-15 00:00", "1234.50"},
    };
    // Each case builds a fresh order and detail screen, so no case sees rows left by another.
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap dictionary = orderDictionary();
        // Changes go onto a new copy of the base dictionary, so cases never stack.
        for (const auto &[path, value] : c.changes)
            dictionary = with(dictionary, path, value);
        // Handed an order object, the detail shows it without asking the service.
        auto *detail = openDetail(stage, order(dictionary));
        auto *header = detail->cellForClass<TNOrderDetailHeaderCell>();
        auto *times = detail->cellForClass<TNOrderDetailTimeCell>();
        // ASSERT here because the cells are dereferenced below.
        ASSERT_NE(header, nullptr);
        ASSERT_NE(times, nullptr);
        // These fields are touched by no case, so their texts stay the same in every one.
        EXPECT_EQ(header->orderNoLabel()->text(), "运单编号: TN20261213000007");
        EXPECT_EQ(header->orderDistanceLabel()->text(), c.distance);
        EXPECT_EQ(header->senderCityLabel()->text(), "上海市");
        EXPECT_EQ(header->receiverCityLabel()->text(), "广州市");
        EXPECT_EQ(header->statusLabel()->text(), "运输中");
        EXPECT_EQ(header->payTypeLabel()->text(), "月结");
        EXPECT_EQ(header->deadlineLabel()->text(), c.deadline);
        EXPECT_EQ(header->surplusLabel()->text(), c.surplus);
        EXPECT_EQ(times->orderTimeLabel()->text(), c.orderTime);
        EXPECT_EQ(times->loadTimeLabel()->text(), c.loadTime);
        EXPECT_EQ(times->arrivePromiseTimeLabel()->text(), c.arriveTime);
        EXPECT_EQ(times->priceView()->priceLabel()->text(), c.price);
        // The screen is popped and the test waits for the root, so the next case's detail is the
        // only one on the stage.
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        TARN_WAIT_UNTIL(stage.top() == stage.root);
    }
}

TEST_F(OrderDetailRows, HeaderLooksAsDeclared)
{
    auto *detail = openDetail(stage, order());
    auto *header = detail->cellForClass<TNOrderDetailHeaderCell>();
    ASSERT_NE(header, nullptr);
    // The header's container has a fixed height of 140.
    EXPECT_EQ(header->containerView()->height(), 140);
    EXPECT_EQ(header->topView()->backgroundColor(), QColor(0xA072FF));
    EXPECT_EQ(header->middleView()->backgroundColor(), QColor(0xEBE6F6));
    EXPECT_EQ(header->bottomView()->backgroundColor(), QColor(0xF6F2FF));
    EXPECT_EQ(header->statusLabel()->textColor(), QColor(0xFF0000));
    QStringList titles;
    for (tk::Label *l : {header->statusTitleLabel(), header->payTypeTitleLabel(), header->deadlineTitleLabel(),
                         header->surplusTitleLabel()})
        titles << l->text();
    EXPECT_EQ(titles, (QStringList{"状态", "结算方式", "时效", "剩余时间"}));
    // The four columns are centred at 1/8, 3/8, 5/8 and 7/8 of the band.
    const int width = header->bottomView()->width();
    const QList<tk::Label *> values{header->statusLabel(), header->payTypeLabel(), header->deadlineLabel(),
                                    header->surplusLabel()};
    // The expected centre of column i is width × (2i + 1) / 8. With a width of 320 these are 40,
    // 120, 200 and 280, allowed to be 2 off.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(values.at(i)->geometry().center().x(), width * (2 * i + 1) / 8.0, 2.0) << i;
    auto *times = detail->cellForClass<TNOrderDetailTimeCell>();
    EXPECT_EQ(times->priceView()->titleLabel()->text(), "运费(元)");
    EXPECT_EQ(times->priceView()->borderColor(), QColor(0xD6D2B3));
    // The order time keeps its whole text; the price box begins at its right edge, at least 100 wide, 8 from the
    // row's right.
    tk::Label *orderTime = times->orderTimeLabel();
    const QRect box = times->priceView()->geometry();
    // The label is at least as wide as its text measured in its own font, so the order time is
    // never elided.
    EXPECT_GE(orderTime->width(), QFontMetrics(orderTime->font()).horizontalAdvance(orderTime->text()));
    EXPECT_GE(box.left(), orderTime->geometry().right());
    EXPECT_GE(box.width(), 100);
    // QRect::right() is left + width − 1, so this difference is the empty space right of the box.
    EXPECT_EQ(times->contentView()->width() - box.right() - 1, 8);
    // The 2-point border shows all round, along the "运费(元)" band too.
    EXPECT_EQ(times->priceView()->borderWidth(), 2);
    // The band's geometry is relative to the price view, so each edge is compared with the 2-point
    // border width.
    const QRect band = times->priceView()->titleLabel()->geometry();
    EXPECT_EQ(band.left(), 2);
    // The band's last pixel row sits 2 above the box's last row, leaving the bottom border visible
    // under it.
    EXPECT_EQ(band.bottom(), box.height() - 1 - 2);
    EXPECT_EQ(box.width() - 1 - band.right(), 2);
}

// The receiver's phone and tel, the phone line the contact view shows, and the titles the call
// sheet lists in order.
struct CallCase
{
    const char *name;
    QString phone;
    QString tel;
    QString phoneLine;
    QStringList sheet;
};

TEST_F(OrderDetailRows, CallSheetOffersTheNumbersTheContactHasAndDialsTheChosenOne)
{
    // The phone line is "phone (tel)". Without a tel the parentheses go; without a phone a leading
    // space stays. The sheet lists cancel first, then the phone, then the tel. An empty phone
    // still gets its empty action, but an empty tel gets none.
    const CallCase cases[] = {
        {"phone and tel", "13812345678", "021-62345678", "13812345678 (021-62345678)",
         {"取消", "13812345678", "021-62345678"}},
        {"phone only", "13812345678", "", "13812345678", {"取消", "13812345678"}},
        {"tel only", "", "021-62345678", " (021-62345678)", {"取消", "", "021-62345678"}},
    };
    for (const CallCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string is a valid QVariant, so with() stores it rather than removing the key.
        QVariantMap dictionary = with(orderDictionary(), "receiver.phone", c.phone);
        dictionary = with(dictionary, "receiver.tel", c.tel);
        auto *detail = openDetail(stage, order(dictionary));
        auto *contacts = detail->cellForClass<TNOrderDetailContactCell>();
        ASSERT_NE(contacts, nullptr);
        EXPECT_EQ(contacts->receiverContactView()->phoneLabel()->text(), c.phoneLine);
        EXPECT_EQ(contacts->receiverContactView()->nameLabel()->text(), "陈晓梅");
        EXPECT_EQ(contacts->receiverContactView()->addressLabel()->text(), "广东省广州市 白云区机场路 1633 号");
        // The sender's numbers are not changed by any case, so its line stays whole throughout.
        EXPECT_EQ(contacts->senderContactView()->phoneLabel()->text(), "13812345678 (021-62345678)");

        ASSERT_TRUE(ui::tap(contacts->receiverContactView()->callButton()));
        tk::AlertController *sheet = ui::visibleAlert();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title(), "拨打电话");
        EXPECT_EQ(sheet->preferredStyle(), tk::AlertController::Style::ActionSheet);
        QStringList titles;
        for (tk::AlertAction *action : sheet->actions())
            titles << action->title();
        EXPECT_EQ(titles, c.sheet);
        EXPECT_EQ(sheet->cancelAction()->title(), "取消");
        // The last title is the tel when there is one, and otherwise the phone.
        const QString number = c.sheet.last();
        ASSERT_TRUE(ui::chooseAlertAction(number));
        TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
        // ASSERT first so that last() below is never called on an empty list.
        ASSERT_FALSE(fd::UrlOpener::instance().openedAddresses().isEmpty());
        // Only dialling characters reach the dialler.
        EXPECT_EQ(fd::UrlOpener::instance().openedAddresses().last(),
                  "tel://" + QString(number).remove('-'));
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        TARN_WAIT_UNTIL(stage.top() == stage.root);
    }

    // The upper button calls the sender.
    auto *detail = openDetail(stage, order());
    auto *contacts = detail->cellForClass<TNOrderDetailContactCell>();
    // After the loop, on the unchanged order: the sender's button dials the sender's phone.
    ASSERT_TRUE(ui::tap(contacts->senderContactView()->callButton()));
    ASSERT_NE(ui::visibleAlert(), nullptr);
    ASSERT_TRUE(ui::chooseAlertAction("13812345678"));
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    EXPECT_EQ(fd::UrlOpener::instance().openedAddresses().last(), "tel://13812345678");
}

TEST_F(OrderDetailRows, PicturesAreRefilledAndATapPreviewsThatPicture)
{
    auto *detail = openDetail(stage, order());
    // The pictures are row 0 of PhotoSection.
    const tk::IndexPath photoRow(0, TNOrderDetailViewController::PhotoSection);
    auto *photos = qobject_cast<TNCargoPhotoCell *>(detail->tableView()->cellForRowAtIndexPath(photoRow));
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->titleLabel()->text(), "货物图片: ");
    // Two thumbnails, one for each address in the base order's cargo_img.
    ASSERT_EQ(photos->thumbnails().size(), 2);

    // Filled again and again: always the thumbnails of the list last given.
    for (const QStringList &list : {QStringList{"http://127.0.0.1:1/c.jpg"},
                                    QStringList{"http://127.0.0.1:1/d.jpg", "http://127.0.0.1:1/e.jpg",
                                                "http://127.0.0.1:1/f.jpg"},
                                    QStringList{"http://127.0.0.1:1/g.jpg"}}) {
        // The lists go from one address to three and back to one, so the strip must both grow and
        // shrink. settle() lets the refill finish before the thumbnails are read.
        photos->setPhotos(list);
        tarn::test::settle();
        QStringList shown;
        for (tk::ImageView *thumbnail : photos->thumbnails()) {
            // Reads back the address each thumbnail was given, in strip order.
            shown << tk::RemoteImageLoader::imageUrlOf(thumbnail);
            EXPECT_EQ(thumbnail->size(), QSize(60, 60));
        }
        EXPECT_EQ(shown, list);
    }
    // Each thumbnail, pressed where it shows, previews its own picture; back is the detail where it was.
    const QStringList shown{"http://127.0.0.1:1/a.jpg", "http://127.0.0.1:1/b.jpg"};
    // Known addresses are set before tapping, so each preview can be matched to its thumbnail's
    // index.
    photos->setPhotos(shown);
    tarn::test::settle();
    // Scrolled without animation and laid out at once, so the offset read next is final and can be
    // compared after each return.
    detail->tableView()->scrollToRowAtIndexPath(photoRow, tk::TableView::ScrollPosition::Middle, false);
    detail->tableView()->layoutIfNeeded();
    const QPoint offset = detail->tableView()->contentOffset();
    for (int i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(ui::tap(photos->thumbnails().at(i)));
        auto *preview = ui::waitForScreen<TNPreviewController>(stage.navigation);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->fileUrl(), shown.at(i));
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        // Back means the detail is on top again, not the root, and its scroll offset must be
        // unchanged.
        TARN_WAIT_UNTIL(stage.top() == detail);
        EXPECT_EQ(detail->tableView()->contentOffset(), offset);
    }
}

TEST_F(OrderDetailRows, RemarkIsTrimmedAndShownEvenWhenEmpty)
{
    // Leading and trailing spaces and the newline are trimmed. Only spaces, or no remark key at
    // all, show an empty remark, but the row is still there.
    const std::pair<QVariant, QString> cases[] = {{"  轻拿轻放 \n", "轻拿轻放"}, {"   ", ""}, {QVariant(), ""}};
    for (const auto &[remark, shown] : cases) {
        auto *detail = openDetail(stage, order(with(orderDictionary(), "remark", remark)));
        // The remark is row 0 of RemarkSection.
        const tk::IndexPath row(0, TNOrderDetailViewController::RemarkSection);
        auto *cell = qobject_cast<TNCargoRemarkCell *>(detail->tableView()->cellForRowAtIndexPath(row));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel()->text(), "备注: ");
        EXPECT_EQ(cell->remarkLabel()->text(), shown);
        ASSERT_TRUE(ui::tapBack(stage.navigation));
        TARN_WAIT_UNTIL(stage.top() == stage.root);
    }
}
