// The inbox and the valuations through the program against the in-process demo service: launch, log in with the
// demo account; the home's message icon opens the inbox with the seed's messages, which are marked read; the
// valuation list shows the seed's delivered orders, an unrated one is rated with a picture from the album, and
// the list, read again, opens the rating in its detail.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "DemoService.h"
#include "DemoStore.h"
#include "ValuationTestSupport.h"
#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "member/TNMessageListViewController.h"
#include "member/TNOrderMessageListItemCell.h"
#include "member/TNValuactionListViewController.h"
#include "member/TNValuationContentCell.h"
#include "member/TNValuationListItemCell.h"
#include "member/TNValuationContentEditCell.h"
#include "member/TNValuationDetailViewController.h"
#include "member/TNValuationEditViewController.h"
#include "member/TNValuationPhotoUploadCell.h"
#include "member/TNValuationStarCell.h"
#include "member/TNValuationSubmitCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TabBarController.h"
#include "support/UiDriver.h"
#include "ui/TNTextFieldCell.h"
#include "ui/TNUIUtils.h"

namespace ui = tarn::test::ui;

namespace {

// Each test starts a fresh in-process demo service whose data lives in its own temporary folder.
// folder is declared before demo, so the service is destroyed before its folder is removed.
class ValuationEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        tarn::test::harness::useService(demo->baseUrl());
    }
    void TearDown() override { valuationtest::closeConnections(); }

    // The seed's delivered orders of the demo account without a rating, newest first.
    QStringList unratedOrders()
    {
        // An order with no ratings row under the left join counts as unrated, and the newest-first
        // order matches the list's first row checked later.
        QStringList ids;
        for (const QVariantMap &row : demo->service().store().select(
                 "SELECT o.id AS id FROM orders o LEFT JOIN ratings r ON r.order_id = o.id"
                 " WHERE o.owner = '13800138000' AND o.outer_status = 268435456 AND r.order_id IS NULL"
                 " ORDER BY o.order_time DESC"))
            ids << row.value("id").toString();
        return ids;
    }
    QVariantMap storedRating(const QString &orderNo)
    {
        // A missing row gives an invalid variant, which parses to an empty map, and the test
        // asserts on that.
        const QVariant body = demo->service().store().value("SELECT body FROM ratings WHERE order_id = ?", {orderNo});
        return QJsonDocument::fromJson(body.toByteArray()).toVariant().toMap();
    }

    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
};

} // namespace

TEST_F(ValuationEndToEnd, TheHomesMessageIconOpensTheInboxAndItsUnreadMessagesAreMarkedRead)
{
    // The whole program is launched and logged in with the demo account before the selected tab's
    // navigation controller is read.
    AppDelegate *delegate = tarn::test::harness::launchProgram();
    tarn::test::harness::logIn(delegate);
    auto *navigation = qobject_cast<tk::NavigationController *>(
        delegate->mainTabController()->selectedViewController());
    ASSERT_NE(navigation, nullptr);
    // Reads the demo account's unread message count fresh from the store on each call.
    const auto unread = [&] {
        return demo->service().store().value("SELECT COUNT(*) FROM messages WHERE owner = '13800138000' AND read = 0")
            .toInt();
    };
    ASSERT_GT(unread(), 0) << "the seed has unread messages";
    int events = 0;
    QObject observer;
    // The QObject only keys the registration, and events counts every kEventMessageRead
    // notification.
    fd::NotificationCenter::instance().addObserver(&observer, TNEvents::kEventMessageRead,
                                                   [&](const fd::Notification &) { ++events; });

    ASSERT_TRUE(ui::tapBarItem(navigation, "msgButton"));
    auto *inbox = ui::waitForScreen<TNMessageListViewController>(navigation);
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->title(), "运单消息");
    // Waits up to 10 s for the first page to load and the loading flag to clear.
    TARN_WAIT_UNTIL(inbox->messages().isLoaded() && !inbox->isLoading(), 10000);
    ASSERT_GT(inbox->tableView()->numberOfRowsInSection(0), 0);
    auto *first = qobject_cast<TNOrderMessageListItemCell *>(
        inbox->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->startCityLabel()->text().isEmpty());
    EXPECT_FALSE(first->orderNoLabel()->text().isEmpty());
    // Exactly one read event is expected, after which the store has no unread messages for the
    // account.
    TARN_WAIT_UNTIL(events == 1, 10000);
    EXPECT_EQ(unread(), 0);
    ui::saveShot(delegate->window(), "e2e_inbox");

    // A row opens the detail of its order.
    ASSERT_TRUE(ui::selectRow(inbox->tableView(), tk::IndexPath(0, 0)));
    // The detail screen's class is checked by name through the registry.
    TARN_WAIT_UNTIL(tk::ClassRegistry::isKindOf(navigation->topViewController(), "TNOrderDetailViewController"));
    EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(ValuationEndToEnd, TheDemoMemberRatesADeliveredOrderWithAPictureAndSeesTheRating)
{
    AppDelegate *delegate = tarn::test::harness::launchProgram();
    tarn::test::harness::logIn(delegate);
    auto *navigation = qobject_cast<tk::NavigationController *>(
        delegate->mainTabController()->selectedViewController());
    ASSERT_NE(navigation, nullptr);
    const QStringList unrated = unratedOrders();
    ASSERT_FALSE(unrated.isEmpty()) << "the seed has orders to rate";

    auto *list = new TNValuactionListViewController;
    list->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(list, true);
    ASSERT_EQ(ui::waitForScreen<TNValuactionListViewController>(navigation), list);
    TARN_WAIT_UNTIL(list->orders().isLoaded() && !list->isLoading(), 10000);
    // The waiting filter sets filterType 0; its rows must match the unrated orders in count, and
    // its first row must be the newest unrated order.
    ASSERT_TRUE(ui::tap(list->filterView()->waitForValuationButton()));
    TARN_WAIT_UNTIL(!list->isLoading() && list->filterType() == 0, 10000);
    TARN_WAIT_UNTIL(list->items().size() == unrated.size(), 10000);
    EXPECT_EQ(list->items().first()->id(), unrated.first());
    ui::saveShot(delegate->window(), "e2e_valuation_list_waiting");

    ASSERT_TRUE(ui::selectRow(list->tableView(), tk::IndexPath(0, 0)));
    auto *form = ui::waitForScreen<TNValuationEditViewController>(navigation);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->orderNo(), unrated.first());
    // Taps the third star of the second aspect, giving 3 stars, which the detail later shows as
    // 中评.
    ASSERT_TRUE(ui::tap(form->starCell()->itemViews().value(1)->startButtons().value(2)));
    TNValuationPhotoUploadCell *strip = form->photoUploadCell();
    ASSERT_TRUE(ui::tap(strip->addButton()));
    tarn::test::settle();
    // The add button opens an alert, and 相册 opens the picker, whose chosen image ends up as the
    // strip's one entry.
    ASSERT_TRUE(ui::chooseAlertAction("相册"));
    auto *picker = ui::waitForScreen<tk::ImagePickerController>();
    ASSERT_NE(picker, nullptr);
    picker->pickImage(valuationtest::picture(640, 480));
    TARN_WAIT_UNTIL(strip->photos()->size() == 1, 10000);
    // A copy of the strip's entries, compared later with the stored rating's photos.
    const QVariantList photos = *strip->photos();
    form->contentEditCell()->textView()->setText("准时送达, 货物完好");
    ASSERT_TRUE(ui::tap(form->cellForClass<TNValuationSubmitCell>()->submitButton()));

    // Back on the list, read again: the order has left "待评价".
    TARN_WAIT_UNTIL(navigation->topViewController() == list, 10000);
    // Back on the list, the rated order has left the waiting filter, so it shows one row fewer.
    TARN_WAIT_UNTIL(!list->isLoading() && list->items().size() == unrated.size() - 1, 10000);
    const QVariantMap rating = storedRating(unrated.first());
    ASSERT_FALSE(rating.isEmpty()) << "the demo kept the rating";
    EXPECT_EQ(rating.value("photos").toList(), photos);

    // The complete filter sets filterType 1, and the rated order's row is searched for rather than
    // assumed.
    ASSERT_TRUE(ui::tap(list->filterView()->completeButton()));
    TARN_WAIT_UNTIL(!list->isLoading() && list->filterType() == 1, 10000);
    int row = -1;
    // The lambda is invoked inside the condition, so each poll rescans the current items.
    TARN_WAIT_UNTIL([&] {
        for (int i = 0; i < list->items().size(); ++i)
            if (list->items()[i]->id() == unrated.first())
                row = i;
        return row >= 0;
    }(), 10000);
    ASSERT_TRUE(ui::selectRow(list->tableView(), tk::IndexPath(row, 0)));
    auto *detail = ui::waitForScreen<TNValuationDetailViewController>(navigation);
    ASSERT_NE(detail, nullptr);
    auto *stars = detail->cellForClass<TNValuationStarCell>();
    // The detail shows the rating as sent: 中评 for the second aspect, the typed comment and one
    // loaded picture.
    EXPECT_EQ(stars->itemViews().value(1)->levelLabel()->text(), "中评");
    auto *content = detail->cellForClass<TNValuationContentCell>();
    EXPECT_EQ(content->contentLabel()->text(), "准时送达, 货物完好");
    EXPECT_EQ(content->nameLabel()->text(), "张演示");
    ASSERT_EQ(content->photoViews().size(), 1);
    TARN_WAIT_UNTIL(!content->photoViews().first()->image().isNull(), 10000);
    ui::saveShot(delegate->window(), "e2e_valuation_detail");
}
