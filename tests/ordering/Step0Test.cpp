// The first order step on real screens: its rows, the contacts book opened by the contact rows with the role's
// filter, the city check against the line, "下一步" with its texts in order, and the pick-up date row (today,
// tomorrow at 23:30, the picker's done and cancel, its earliest day).
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "OrderingTestSupport.h"
#include "ordering/TNCargoOrderSubmitStep0ViewController.h"
#include "ordering/TNCargoPickUpDateCell.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "ordering/TNContactListItemCell.h"
#include "ordering/TNContactListViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/KeyboardManager.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using ordertest::contact;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

class Step0 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The API base is pointed at the fake service before any screen is built, so the step and
        // the book it opens send their requests to it.
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        // The default contact reply is an empty list, so the book opens with no contacts unless a
        // test registers its own reply first, as the long-company test does.
        service.on("contactInfo/query.do", Reply::ok(QVariantList{}));
        // The clock is frozen before the step is made because the date row reads it when built.
        // Its pick-up date, the "今天" label and the picker's earliest day all derive from this
        // moment, and later tests advance it from here.
        fd::Clock::setForTesting(QDateTime(QDate(2026, 3, 10), QTime(23, 30)));
        order = std::make_shared<TNOrderInfo>();
        // The line decides which city each side must match. The cases below show that the sender
        // must be in the line's start city (上海市) and the receiver in its end city (广州市).
        order->setLine(ordertest::shanghaiToGuangzhou());
        step = new TNCargoOrderSubmitStep0ViewController;
        step->setOrderInfo(order);
        step->setHidesBottomBarWhenPushed(true);
        // The rows exist once the step is pushed, and every accessor below reads them from the
        // pushed step.
        stage.push(step);
    }
    void TearDown() override
    {
        // The frozen clock is undone here so later tests in the same process see real time again.
        ordertest::closeConnections();
        fd::Clock::resetForTesting();
    }
    // Each row is looked up by its cell id on every call, so the accessor returns whatever cell
    // fills that row at the moment, including after a reload.
    TNCargoPickUpDateCell *dateRow() { return step->cellFor<TNCargoPickUpDateCell>("TNCargoPickUpDateCell"); }
    TNCargoSenderContactInfoCell *senderRow()
    {
        return step->cellFor<TNCargoSenderContactInfoCell>("TNCargoSenderContactInfoCell");
    }
    TNCargoReceiverContactInfoCell *receiverRow()
    {
        return step->cellFor<TNCargoReceiverContactInfoCell>("TNCargoReceiverContactInfoCell");
    }
    // Earlier messages are cleared first, so `errorShown()` afterwards reports only what this tap
    // produced. The settle lets the tap's work finish before the caller reads the order.
    void tapNext()
    {
        ordertest::clearMessages();
        ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
        tarn::test::settle();
    }

    // The service is declared before the stage, so it is constructed before the stage and
    // destroyed after it. Members are destroyed in reverse order of declaration.
    FakeService service;
    ordertest::Stage stage;
    std::shared_ptr<TNOrderInfo> order;
    // This is a plain pointer: the fixture never deletes the step.
    TNCargoOrderSubmitStep0ViewController *step = nullptr;
};

} // namespace

TEST_F(Step0, RowsAreTheIndicatorRouteDateSenderAndReceiver)
{
    // The row order is compared as one whole list, separators included, so any added, removed or
    // reordered row fails here.
    EXPECT_EQ(step->cellIdArray(),
              (QStringList{"TNCargoDeliverStepCell", "TNCargoDestinationCell", "TNSeparatorLineCell",
                           "TNCargoPickUpDateCell", "TNSeparatorLineCell", "TNCargoSenderContactInfoCell",
                           "TNSeparatorLineCell", "TNCargoReceiverContactInfoCell"}));
    EXPECT_EQ(step->title(), "提交运单");
    EXPECT_EQ(step->curStep(), 0u);
    // Both contact rows start with their placeholder visible because the fresh order has neither a
    // sender nor a receiver.
    EXPECT_TRUE(senderRow()->contactInfoView()->emptyView()->isVisible());
    EXPECT_TRUE(receiverRow()->contactInfoView()->emptyView()->isVisible());
    ui::saveShot(&stage.window, "order_step0");
}

// The sender's book is opened with contact type 1 and the receiver's with type 2. Both ways into
// the sender's book are checked: the empty row's add button and the filled row's select button.
TEST_F(Step0, ContactRowsOpenTheBookForTheirRole)
{
    // The select button is a filled row's: an empty row's empty view lies over it.
    struct Case { QWidget *button; qint64 type; bool filled; };
    // All button pointers are taken while both rows are empty. The select button in the third case
    // becomes reachable only after the loop fills the sender row just before tapping it.
    const QList<Case> cases{{senderRow()->contactInfoView()->emptyView()->addButton(), 1, false},
                            {receiverRow()->contactInfoView()->emptyView()->addButton(), 2, false},
                            {senderRow()->contactInfoView()->selectButton(), 1, true}};
    for (const Case &c : cases) {
        // Filling the row hides its empty view, which otherwise lies over the select button. The
        // first two cases therefore need their rows empty.
        if (c.filled)
            senderRow()->setContactInfo(contact("王建国", "上海市", "上海市"));
        ASSERT_TRUE(ui::tap(c.button));
        auto *book = ui::waitForScreen<TNContactListViewController>(stage.navigation);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->contactType(), c.type);
        // The step itself is the book's delegate, so a contact picked in the book comes back
        // through the step's `didSelect…` methods. The next test calls those methods directly.
        EXPECT_EQ(book->delegate(), step);
        // In none of the three cases is the book opened from the step in manager mode.
        EXPECT_FALSE(book->managerMode());
        // The test pops back to the step without animation and settles, so each case starts from
        // the same screen with nothing still moving.
        stage.navigation->popToViewController(step, false);
        tarn::test::settle();
    }
}

// `checkContact` returns the refusal text, or an empty string when the contact is taken. The pure
// check runs over a table first, then the same rule is exercised through the screen with the book
// open.
TEST_F(Step0, ContactIsTakenOnlyWhenItsCityIsTheLinesCityOnItsSide)
{
    struct Case { QString city; bool sender; QString refusal; };
    // The city must equal the line's city for that side, as exact text. "上海" fails where "上海市"
    // passes, an empty and a null city both fail, and a city that is valid for one side fails on
    // the other.
    const QList<Case> cases{
        {"上海市", true, ""},
        {"上海", true, "发货地址与所选线路不符, 请重新选择"}, // exact text only
        {"", true, "发货地址与所选线路不符, 请重新选择"},
        {QString(), true, "发货地址与所选线路不符, 请重新选择"},
        {"广州市", true, "发货地址与所选线路不符, 请重新选择"}, // the end city is not the sender's
        {"广州市", false, ""},
        {"上海市", false, "收货地址与所选线路不符, 请重新选择"},
    };
    // `contact`'s second argument is the province and its third is the city. The province here is
    // the arbitrary "p", yet 上海市 still passes for the sender, so the check does not look at the
    // province.
    for (const Case &c : cases)
        EXPECT_EQ(TNCargoOrderSubmitStep0ViewController::checkContact(*order, *contact("x", "p", c.city), c.sender),
                  c.refusal)
            << c.city.toStdString() << c.sender;

    // On screen, with the book open over the step.
    ASSERT_TRUE(ui::tap(receiverRow()->contactInfoView()->emptyView()->addButton()));
    auto *book = ui::waitForScreen<TNContactListViewController>(stage.navigation);
    ASSERT_NE(book, nullptr);
    // The delegate method is called as the book would call it. A receiver in the line's start city
    // is refused with the receiver's own message.
    step->didSelectReceiverContactInfo(contact("刘志强", "上海市", "上海市", "1"));
    tarn::test::settle();
    EXPECT_EQ(ordertest::errorShown(), "收货地址与所选线路不符, 请重新选择");
    // On refusal the book stays on top, and the order and the row are left untouched, so the
    // person can simply pick again.
    EXPECT_EQ(stage.top(), book) << "the book stays";
    EXPECT_EQ(order->receiver(), nullptr);
    EXPECT_FALSE(receiverRow()->contactInfoView()->emptyView()->isHidden()) << "still the placeholder";

    auto receiver = contact("陈晓梅", "广东省", "广州市", "1");
    // A receiver in the end city is stored in the order and shown in the row, and the book is
    // closed back to the step.
    step->didSelectReceiverContactInfo(receiver);
    tarn::test::settle();
    EXPECT_EQ(order->receiver(), receiver);
    EXPECT_EQ(stage.top(), step);
    EXPECT_EQ(receiverRow()->contactInfo(), receiver);
    EXPECT_FALSE(receiverRow()->contactInfoView()->emptyView()->isVisible());

    // Another matching sender replaces the first.
    auto first = contact("王建国", "上海市", "上海市");
    auto second = contact("张三", "上海市", "上海市");
    step->didSelectSenderContactInfo(first);
    // There is no merge or confirmation: the later sender overwrites the order's sender, and the
    // row's name follows it.
    step->didSelectSenderContactInfo(second);
    EXPECT_EQ(order->sender(), second);
    EXPECT_EQ(senderRow()->contactInfoView()->nameView()->detail(), "张三");
    ui::saveShot(&stage.window, "order_step0_filled");
}

TEST_F(Step0, ASenderWithALongCompanyChosenInTheBookMakesItsRowTallerAndItsPairsStayApart)
{
    tk::TableView *table = step->tableView();
    // The index paths are fixed before the pick, so the same two rows are measured before and
    // after the sender changes.
    const tk::IndexPath senderPath(step->rowOfCellId("TNCargoSenderContactInfoCell"), 0);
    const tk::IndexPath receiverPath(step->rowOfCellId("TNCargoReceiverContactInfoCell"), 0);
    // The row starts at the view's minimum height, which is the baseline the grown row must
    // exceed.
    EXPECT_EQ(table->rectForRowAtIndexPath(senderPath).height(), TNCargoContactInfoBaseView::kMinimumHeight);
    const QString company = "上海浦东新区国际物流供应链管理股份有限公司第一分公司";
    // This reply replaces the fixture's empty list before the book opens, so the book's query
    // returns exactly this one contact with a long company and address.
    service.on("contactInfo/query.do",
               Reply::ok(QVariantList{QVariantMap{{"id", "C1"}, {"member_no", "1000"}, {"name", "王建国"},
                                                  {"phone", "13812345678"}, {"company", company},
                                                  {"province", "上海市"}, {"city", "上海市"},
                                                  {"address", "浦东新区张江高科技园区碧波路 690 号 3 号楼 5 层"},
                                                  {"type", "0"}, {"isdefault", false}}}));

    // As a person does: the add button, the book's row menu, "填写到发货人信息".
    ASSERT_TRUE(ui::tap(senderRow()->contactInfoView()->emptyView()->addButton()));
    auto *book = ui::waitForScreen<TNContactListViewController>(stage.navigation);
    ASSERT_NE(book, nullptr);
    // The test waits for the query's answer to reach the book. The single contact is then read
    // from row 1 of the book's table, not row 0.
    TARN_WAIT_UNTIL(book->items().size() == 1);
    auto *item =
        qobject_cast<TNContactListItemCell *>(book->tableView()->cellForRowAtIndexPath(tk::IndexPath(1, 0)));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(ui::tap(item->menuButton()));
    ASSERT_TRUE(ui::chooseAlertAction("填写到发货人信息"));
    // The menu action fills the sender, and because the contact's city is the line's start city
    // the step takes it and becomes the top screen again.
    TARN_WAIT_UNTIL(stage.top() == step);
    tarn::test::settle();

    const QRect senderRect = table->rectForRowAtIndexPath(senderPath);
    const QRect receiverRect = table->rectForRowAtIndexPath(receiverPath);
    // The sender row's height now exceeds the minimum, so the table asked the row for its height
    // after the contact was set.
    EXPECT_GT(senderRect.height(), TNCargoContactInfoBaseView::kMinimumHeight) << "the row follows its pairs";
    EXPECT_EQ(senderRow()->geometry(), senderRect) << "the row is drawn at the height the table gave it";
    EXPECT_GT(receiverRect.top(), senderRect.bottom()) << "the rows below move down";
    EXPECT_EQ(receiverRow()->geometry(), receiverRect);
    TNCargoSenderContactInfoView *view = senderRow()->contactInfoView();
    EXPECT_EQ(view->companyView()->detail(), company);
    // The lines actually shown, joined, must equal the whole company text, so the label wraps
    // instead of cutting the text short.
    EXPECT_EQ(view->companyView()->detailLabel()->shownLines().join(QString()), company) << "two lines, all of it";
    // The company detail's rectangle is moved into the contact view's coordinates by its parent's
    // position, so it can be compared with the address view's geometry.
    const QRect companyDetail =
        view->companyView()->detailLabel()->geometry().translated(view->companyView()->pos());
    EXPECT_FALSE(companyDetail.intersects(view->addressView()->geometry())) << "the company covers the address";
    // The address still ends inside the grown contact view.
    EXPECT_LE(view->addressView()->geometry().bottom(), view->height());
    ui::saveShot(&stage.window, "order_step0_long_company");
}

// The sender is checked before the receiver. The pick-up date is written into the order only when
// both contacts are present.
TEST_F(Step0, NextAsksForTheSenderThenTheReceiverThenWritesThePickUpDate)
{
    tapNext();
    EXPECT_EQ(ordertest::errorShown(), "请添加发货人信息") << "also when the receiver is missing too";
    order->setReceiver(contact("陈晓梅", "广东省", "广州市", "1"));
    tapNext();
    EXPECT_EQ(ordertest::errorShown(), "请添加发货人信息");
    order->setReceiver(nullptr);
    order->setSender(contact("王建国", "上海市", "上海市"));
    tapNext();
    EXPECT_EQ(ordertest::errorShown(), "请添加收货人信息");
    // `expect_time` stays invalid through all three refusals, which shows the date is written only
    // on a passing tap.
    EXPECT_FALSE(order->logisticsInfo()->expect_time().isValid()) << "refusals change nothing";

    order->setReceiver(contact("陈晓梅", "广东省", "广州市", "1"));
    // The date is read before the tap. With no change on the row, the value written is the one the
    // row took when it was built, not the time of the tap.
    const QDateTime built = dateRow()->pickUpDate();
    tapNext();
    EXPECT_EQ(ordertest::errorShown(), "");
    EXPECT_EQ(order->logisticsInfo()->expect_time(), built) << "untouched: the moment the row was built";
}

TEST_F(Step0, DateRowCountsWholeDaysFromTheTapAndShowsTheSegment)
{
    TNCargoPickUpDateCell *row = dateRow();
    ASSERT_NE(row, nullptr);
    // This equals the frozen clock because nothing has advanced it since SetUp built the row.
    const QDateTime built = fd::Clock::now();
    EXPECT_EQ(row->pickUpDate(), built);
    EXPECT_EQ(row->dateSegmentedControl()->selectedSegmentIndex(), 0);
    // In Chinese whatever the machine's locale.
    EXPECT_EQ(row->dateLabel()->text(), QStringLiteral("03月10日 周二 (今天)"));
    // Segment 0 shows "今天" in this colour; the label text combines a two-digit month and day, the
    // weekday and the segment's suffix.
    EXPECT_EQ(row->dateLabel()->textColor(), QColor(0xE95555));

    // "明天" tapped later that evening: the next day at the moment of the tap.
    fd::Clock::advanceForTesting(10 * 60 * 1000);
    ASSERT_TRUE(ui::tapSegment(row->dateSegmentedControl(), 1));
    const QDateTime tomorrow(QDate(2026, 3, 11), QTime(23, 40));
    EXPECT_EQ(row->pickUpDate(), tomorrow);
    const QLocale before;
    // The default locale is set to C only around the tap that rebuilds the label, then restored
    // before the check, so other tests keep their locale.
    QLocale::setDefault(QLocale::c()); // an English machine
    // Segment 0 is selected first, so the tap that follows is a change from another segment to
    // segment 1.
    row->dateSegmentedControl()->setSelectedSegmentIndex(0);
    ASSERT_TRUE(ui::tapSegment(row->dateSegmentedControl(), 1));
    QLocale::setDefault(before);
    EXPECT_EQ(row->dateLabel()->text(), QStringLiteral("03月11日 周三 (明天)"));
    // Segment 2 adds two whole days to the current moment and keeps the 23:40 time of day.
    ASSERT_TRUE(ui::tapSegment(row->dateSegmentedControl(), 2));
    EXPECT_EQ(row->pickUpDate(), QDateTime(QDate(2026, 3, 12), QTime(23, 40)));
}

TEST_F(Step0, PickerDoneTakesItsDayWithoutSegmentAndCancelKeepsTheEarlierDate)
{
    TNCargoPickUpDateCell *row = dateRow();
    tk::KeyboardManager *keyboard = tk::KeyboardManager::shared();
    EXPECT_EQ(row->datePicker()->minimumDate(), QDateTime(QDate(2026, 3, 13), QTime(23, 30)))
        << "three days after the row was made";
    // `selectDay` returns false for a day before the minimum. The day just before the earliest
    // offered day is the boundary checked here.
    EXPECT_FALSE(row->datePicker()->selectDay(QDate(2026, 3, 12))) << "no earlier day is offered";

    // Cancel: nothing changes.
    ASSERT_TRUE(ui::tap(row->rightButton()));
    ASSERT_TRUE(row->dateTextField()->isFirstResponder());
    ASSERT_NE(keyboard->cancelButton(), nullptr);
    ui::saveShot(&stage.window, "order_step0_date_picker");
    ASSERT_TRUE(row->datePicker()->selectDay(QDate(2026, 3, 20)));
    ASSERT_TRUE(ui::tap(keyboard->cancelButton()));
    tarn::test::settle();
    EXPECT_FALSE(row->dateTextField()->isFirstResponder());
    EXPECT_EQ(row->dateSegmentedControl()->selectedSegmentIndex(), 0);
    // After cancel the segment and the date are both unchanged; the date still equals the frozen
    // clock.
    EXPECT_EQ(row->pickUpDate(), fd::Clock::now());

    // Done: the picker's day, no segment, no suffix.
    ASSERT_TRUE(ui::tap(row->rightButton()));
    ASSERT_TRUE(row->datePicker()->selectDay(QDate(2026, 3, 20)));
    ASSERT_NE(keyboard->doneButton(), nullptr);
    ASSERT_TRUE(ui::tap(keyboard->doneButton()));
    tarn::test::settle();
    EXPECT_FALSE(row->dateTextField()->isFirstResponder());
    // Done clears the segment selection because the picked day no longer stands for a segment, and
    // the label drops its bracketed suffix.
    EXPECT_EQ(row->dateSegmentedControl()->selectedSegmentIndex(), tk::SegmentedControl::kNoSegment);
    EXPECT_EQ(row->pickUpDate().date(), QDate(2026, 3, 20));
    EXPECT_FALSE(row->dateLabel()->text().contains('('));
    EXPECT_TRUE(row->dateLabel()->text().startsWith("03月20日"));

    // The day reaches the order with "下一步".
    order->setSender(contact("王建国", "上海市", "上海市"));
    order->setReceiver(contact("陈晓梅", "广东省", "广州市", "1"));
    tapNext();
    // Only the date is compared, because the picker chose the day; the time of day that done gives
    // is not checked here.
    EXPECT_EQ(order->logisticsInfo()->expect_time().date(), QDate(2026, 3, 20));
}

// Esc on the open date picker is its 取消, as on a desktop drop-down: the picker goes, the day turned to on it is not
// taken, the step stays. A second Esc then leaves the step, as Esc does on it.
TEST_F(Step0, EscOnTheOpenPickerIsItsCancelAndASecondEscLeavesTheStep)
{
    TNCargoPickUpDateCell *row = dateRow();
    const QDateTime before = row->pickUpDate();
    // Both Esc presses go to the stage window. What they close depends on whether the date field
    // is focused at that moment.
    QWindow *keyboard = stage.window.windowHandle();
    ASSERT_TRUE(ui::tap(row->rightButton()));
    ASSERT_TRUE(row->dateTextField()->isFirstResponder());
    ASSERT_NE(tk::KeyboardManager::shared()->cancelButton(), nullptr);
    ASSERT_TRUE(row->datePicker()->selectDay(QDate(2026, 3, 20)));

    ui::keyClick(keyboard, Qt::Key_Escape);
    tarn::test::settle();
    EXPECT_FALSE(row->dateTextField()->isFirstResponder());
    EXPECT_EQ(tk::KeyboardManager::shared()->keyboardArea(), nullptr) << "the picker has gone";
    // The day turned to on the picker before Esc is not taken; the row keeps the date it had
    // before the picker opened.
    EXPECT_EQ(row->pickUpDate(), before);
    EXPECT_EQ(row->dateSegmentedControl()->selectedSegmentIndex(), 0);
    ASSERT_EQ(stage.top(), step) << "the step stays";

    ui::keyClick(keyboard, Qt::Key_Escape);
    // With the picker already closed, the second Esc acts on the step itself, and the test waits
    // for any other screen to be on top.
    TARN_WAIT_UNTIL(stage.top() != step);
}
