// A shipper's whole tour through the program, as it starts (its own application delegate, the tab shell, the
// in-process demo service over HTTP and its push stream), driven by taps and typing: a line and an estimate on
// tab 2, "立即发货" asking for the login, the demo account, the four order steps with a new contact, two cargo
// items, a picture and insurance, the success screen's "查看运单" with the order's trace, the order under "待付款"
// on tab 3 paid on the Alipay sheet and "待装货" after a pull-down, the demo moving it on to delivered with its
// pushes, the inbox and its badge, a rating with a picture and its detail, the message settings, the logout.
// Each step says what it checks; the tour stops at the first one that does not behave. With TARN_SHOTS set it
// saves every screen it passes as tour-NN-<screen>.png.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "Accounts.h"
#include "DemoService.h"
#include "DemoStore.h"
#include "PushHub.h"
#include "app/AppDelegate.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNLoginInfoPersist.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "lines/TNHomeHotLineListCell.h"
#include "lines/TNHomeIntroCell.h"
#include "lines/TNHomeOrderCityCell.h"
#include "lines/TNHomeTableViewController.h"
#include "lines/TNLineCargoQuantityCell.h"
#include "lines/TNLineCargoTypeCell.h"
#include "lines/TNLineInfoCell2.h"
#include "lines/TNLineSearchViewController.h"
#include "member/TNMessageListViewController.h"
#include "member/TNMineHeaderCell.h"
#include "member/TNMineMsgCell.h"
#include "member/TNMineViewController.h"
#include "member/TNOrderMessageListItemCell.h"
#include "member/TNSecurityLogoutCell.h"
#include "member/TNSecurityViewController.h"
#include "member/TNSettingPromotionMsgCell.h"
#include "member/TNSettingSubmitCell.h"
#include "member/TNSettingViewController.h"
#include "member/TNValuactionListViewController.h"
#include "member/TNValuationContentCell.h"
#include "member/TNValuationContentEditCell.h"
#include "member/TNValuationDetailViewController.h"
#include "member/TNValuationEditViewController.h"
#include "member/TNValuationItemView.h"
#include "member/TNValuationListFilterView.h"
#include "member/TNValuationListItemCell.h"
#include "member/TNValuationPhotoUploadCell.h"
#include "member/TNValuationStarCell.h"
#include "member/TNValuationSubmitCell.h"
#include "model/TNOrderInfo.h"
#include "net/AIFApiProxy.h"
#include "ordering/TNCargoEditQuantityCell.h"
#include "ordering/TNCargoEditViewController.h"
#include "ordering/TNCargoInfoTitleEmptyCell.h"
#include "ordering/TNCargoInsureInfoCell.h"
#include "ordering/TNCargoListViewController.h"
#include "ordering/TNCargoLogisticsInfoCell.h"
#include "ordering/TNCargoOrderRemarkCell.h"
#include "ordering/TNCargoOrderSubmitStep0ViewController.h"
#include "ordering/TNCargoOrderSubmitStep1ViewController.h"
#include "ordering/TNCargoOrderSubmitStep2ViewController.h"
#include "ordering/TNCargoOrderSubmitStep3ViewController.h"
#include "ordering/TNCargoOrderSubmitSuccessViewController.h"
#include "ordering/TNCargoPaymentMethodCell.h"
#include "ordering/TNCargoPickUpDateCell.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "ordering/TNContactEditViewController.h"
#include "ordering/TNContactListItemCell.h"
#include "ordering/TNContactListViewController.h"
#include "orders/TNOrderDetailHeaderCell.h"
#include "orders/TNOrderDetailViewController.h"
#include "orders/TNOrderListFilterView.h"
#include "orders/TNOrderListItemCell.h"
#include "orders/TNOrderListViewController.h"
#include "orders/TNOrderPaymentViewController.h"
#include "orders/TNOrderTraceViewController.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/PushStream.h"
#include "platform/sdk/VendorScript.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageCarousel.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "support/app/AppHarness.h"
#include "support/app/ProgramStart.h"
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressSelectViewController.h"
#include "ui/TNCargoPhotoUploadCell.h"
#include "ui/TNCargoPhotoUploadPreviewCell.h"
#include "ui/TNCargoTypeSelectViewController.h"
#include "ui/TNTextFieldCell.h"
#include "ui/TNUIUtils.h"
#include "util/TNCookie.h"

namespace ui = tarn::test::ui;
using tarn::test::waitUntil;

namespace {

// The demo account's phone as the demo stores it; the store queries and the push hub check use it
// to find this member's rows and streams.
const QString kPhone = QStringLiteral("13800138000");

// The first row of the table's section 0 whose cell (of type T) satisfies `pred`, scrolled into view; -1 when none.
template <typename T, typename Pred>
int findRow(tk::TableView *table, const Pred &pred)
{
    // A null table counts as no match.
    if (!table)
        return -1;
    // Every row is scrolled to and laid out before its cell is asked for, so rows below the
    // visible part are reached too; the table is left at the match, or at the last row when none
    // matches. pred runs on each row until it returns true, so a pred that always returns false
    // visits every row.
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        table->scrollToRowAtIndexPath(tk::IndexPath(row, 0), tk::TableView::ScrollPosition::None, false);
        table->layoutIfNeeded();
        if (auto *cell = qobject_cast<T *>(table->cellForRowAtIndexPath(tk::IndexPath(row, 0))); cell && pred(cell))
            return row;
    }
    return -1;
}

// The cell of type T at `row`, scrolled to the middle; null for a null table, a negative row such
// as findRow's -1, or a cell of another type.
template <typename T>
T *cellAt(tk::TableView *table, int row)
{
    if (!table || row < 0)
        return nullptr;
    table->scrollToRowAtIndexPath(tk::IndexPath(row, 0), tk::TableView::ScrollPosition::Middle, false);
    table->layoutIfNeeded();
    return qobject_cast<T *>(table->cellForRowAtIndexPath(tk::IndexPath(row, 0)));
}

// A finger's pull from the top of the table's rows, well past the header's height.
bool pullDown(tk::TableView *table)
{
    // A table that is not shown cannot be pulled.
    QWidget *surface = table ? table->viewport() : nullptr;
    if (!surface || !surface->isVisible())
        return false;
    // The press starts 20 px below the top of the rows and goes to the child widget under that
    // point, where a finger's events would land, rather than to the viewport.
    const QPoint start(surface->width() / 2, 20);
    QWidget *target = surface->childAt(start) ? surface->childAt(start) : surface;
    const QPoint at = target->mapFrom(surface, start);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    // Twenty moves of 10 px each with the left button held, ending 200 px down, then the release
    // at that same point.
    for (int dy = 10; dy <= 200; dy += 10) {
        const QPointF to(at.x(), at.y() + dy);
        QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(at.x(), at.y() + 200));
    // True only means the gesture was sent; callers check the refresh header for its effect.
    return true;
}

// Taps the text view and enters the text as a phone keyboard's input method commits it.
bool typeText(tk::TextView *view, const QString &text)
{
    // The tap gives the view the focus that the commit needs.
    if (!view || !ui::tap(view))
        return false;
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(view, &event);
    // True only when the view holds exactly `text`, so any text already in the view makes it
    // false.
    return view->toPlainText() == text;
}

// The number the member centre's inbox row shows (0 while its badge is hidden).
int badgeOf(TNMineMsgCell *cell)
{
    // A null cell, a hidden badge or non-numeric text all give 0.
    return cell && !cell->numberLabel()->isHidden() ? cell->numberLabel()->text().toInt() : 0;
}

// SetUp prepares the demo service, the settings and an album picture before the first step
// launches the program; TearDown undoes the process-wide state. The demo member is destroyed only
// after TearDown returns, so the wait for pending requests there still has a service to answer
// them, and folder goes last, after the demo that keeps its data there.
class TourEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A login left over from another test would make the tour's login step pointless.
        forgetLogin();
        // With no preset choice, the payment sheet waits for its "确认支付" to be tapped.
        for (auto vendor : {sdk::PaymentVendor::Alipay, sdk::PaymentVendor::WeChat, sdk::PaymentVendor::UnionPay})
            sdk::VendorScript::setPaymentChoice(vendor, std::nullopt); // the person chooses on the sheet
        // The demo keeps its data in the temporary folder, fresh for each run.
        demo = std::make_unique<demo::InProcess>(folder.path());
        // Set before start() launches the program, so the program talks to this demo and its push
        // stream.
        fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
        fd::Settings::set("TARN_PUSH_URL", (demo->baseUrl() + "/push/stream").toUtf8());
        // A picture in the album folder, as a person would have one.
        QDir().mkpath(TNUIUtils::photosAlbumDir());
        albumPicture = QDir(TNUIUtils::photosAlbumDir()).filePath(QStringLiteral("IMG_TOUR.png"));
        // A plain 1600 × 1200 picture is enough to be chosen, uploaded and shown back.
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(QColor(0x2E, 0x86, 0xC1));
        picture.save(albumPicture);
    }
    void TearDown() override
    {
        // The push stream is deleted before the demo member is destroyed, so it never outlives the
        // service it streams from.
        delete sdk::PushService::stream();
        fd::Settings::unset("TARN_PUSH_URL");
        tk::MessageOverlay::dismiss();
        forgetLogin();
        QFile::remove(albumPicture);
        // Waits up to 10 s for the program's outstanding requests while the demo can still answer
        // them.
        waitUntil([] { return AIFApiProxy::sharedInstance()->pendingCount() == 0; }, 10000);
        fd::NetworkAccess::manager()->clearConnectionCache();
    }
    // Clears the current user, the stored login and the cookies, so neither the program nor its
    // session check finds a member.
    static void forgetLogin()
    {
        TNAPICurrentUserManager::instance()->clear();
        TNLoginInfoPersist::clearLoginInfo();
        TNCookie::clearCookies();
    }

    // Tabs are found by their tag, not their position; null when no tab has that tag.
    tk::NavigationController *tab(int tag) const { return tabs->navigationControllerForTag(tag); }
    // Taps the tab at the tagged navigation's position. A fatal assertion here ends only this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void selectTab(int tag)
    {
        tk::NavigationController *nav = tab(tag);
        ASSERT_NE(nav, nullptr) << "no tab " << tag;
        ASSERT_TRUE(ui::tapTab(tabs, tabs->viewControllers().indexOf(nav))) << "tab " << tag << " cannot be tapped";
        ASSERT_EQ(tabs->selectedViewController(), nav);
    }
    // Waits for a screen of type T on top of `nav` other than `previous`.
    template <typename T>
    T *waitForNew(tk::NavigationController *nav, tk::ViewController *previous = nullptr)
    {
        // `previous` keeps the screen being left from passing for the new one, and isVisible waits
        // until the new one shows; whatever it saw last is returned, and callers check it against
        // null.
        T *found = nullptr;
        waitUntil([&] {
            found = qobject_cast<T *>(nav->topViewController());
            return found && found != previous && found->isVisible();
        });
        return found;
    }
    // Every picture is named tour-<name>, so the number leading each name orders them.
    void shot(const QString &name) { ui::saveShot(delegate->window(), QStringLiteral("tour-%1").arg(name)); }
    QString errorShown() const
    {
        tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
        return overlay->isShowing() && overlay->kind() == tk::MessageOverlay::Kind::Error ? overlay->text()
                                                                                           : QString();
    }
    QString messageShown() const
    {
        // Any kind of message; empty when none shows.
        tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
        return overlay->isShowing() ? overlay->text() : QString();
    }
    int unreadInDemo()
    {
        // Read straight from the demo's store, so the badge can be compared with what the service
        // really holds.
        return demo->service().store()
            .value("SELECT COUNT(*) FROM messages WHERE owner = ? AND read = 0", {kPhone})
            .toInt();
    }
    // The demo's admin call that scripts/demo-advance makes.
    bool advance(const QString &orderNo)
    {
        // Calls the admin endpoint over HTTP as an outside script would, with a 60 s read timeout;
        // true only when a reply came and its body holds "QZ00000".
        const QUrl base(demo->baseUrl());
        httplib::Client client(base.host().toStdString(), base.port());
        client.set_read_timeout(60, 0);
        const auto res = client.Post("/admin/advance.do", ("orderNo=" + orderNo).toStdString(),
                                     "application/x-www-form-urlencoded");
        return res && res->body.find("QZ00000") != std::string::npos;
    }
    // Waits for the push alert of the order whose text contains `words`, then closes it.
    void expectPushAlert(const QString &words)
    {
        // The alert must name this tour's order and contain `words`; on failure the message quotes
        // what was shown instead. After "关闭" it waits until that alert is no longer the visible
        // one, so the next push is not mistaken for it.
        tk::AlertController *alert = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            alert = ui::visibleAlert();
            return alert && alert->message().contains(orderNo) && alert->message().contains(words);
        })) << "no push alert of " << orderNo.toStdString() << " saying " << words.toStdString()
            << (alert ? " (shown: " + alert->message().toStdString() + ")" : std::string());
        ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("关闭")));
        ASSERT_TRUE(waitUntil([&] { return ui::visibleAlert() != alert; })) << "the push alert stays";
    }
    // Opens the province and city picker from the city pair row and picks the city.
    void chooseCity(tk::NavigationController *nav, TNLineSearchViewController *search, bool start,
                    const QString &province, const QString &city)
    {
        // The city pair row on the line search has one button for the start city and one for the
        // end city.
        auto *cityRow = search->cellForClass<TNHomeOrderCityCell>();
        ASSERT_NE(cityRow, nullptr);
        ASSERT_TRUE(ui::tap(start ? cityRow->startAddressSelectButton() : cityRow->endAddressSelectButton()));
        auto *picker = waitForNew<TNAddressSelectViewController>(nav, search);
        ASSERT_NE(picker, nullptr) << "the city picker does not open";
        ASSERT_TRUE(waitUntil([&] { return !picker->provinces().isEmpty(); }));
        // Equal province and city names mark a municipality, picked by its button; otherwise the
        // province row is found in section 2 by its full name, then the city on the pushed city
        // list.
        if (province == city) { // a municipality: its button in the row of municipalities
            ASSERT_TRUE(ui::tap(ui::findButton(city, picker->view()))) << city.toStdString();
        } else {
            int row = -1;
            for (int i = 0; i < picker->provinces().size(); ++i)
                if (picker->provinces().at(i)->fullname() == province)
                    row = i;
            // The index stays -1 when no province has that name.
            ASSERT_GE(row, 0) << province.toStdString();
            ASSERT_TRUE(ui::selectRow(picker->tableView(), tk::IndexPath(row, 2)));
            auto *cities = waitForNew<TNAddressCityViewController>(nav, picker);
            ASSERT_NE(cities, nullptr);
            int cityRow = -1;
            for (int i = 0; i < cities->cities().size(); ++i)
                if (cities->cities().at(i)->fullname() == city)
                    cityRow = i;
            ASSERT_GE(cityRow, 0) << city.toStdString();
            ASSERT_TRUE(ui::selectRow(cities->tableView(), tk::IndexPath(cityRow, 0)));
        }
        // The picker closes itself after the choice, leaving the line search on top again.
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == search; })) << "the picker stays";
    }
    // The contact book's menu on the row of `name`, and `action`.
    void chooseInBook(tk::NavigationController *nav, TNContactListViewController *book, const QString &name,
                      const QString &action)
    {
        // The row is found by the contact's name, since the book lists contacts in the demo's
        // order.
        const int row = findRow<TNContactListItemCell>(book->tableView(), [&](TNContactListItemCell *cell) {
            return cell->contactInfo() && cell->contactInfo()->name() == name;
        });
        ASSERT_GE(row, 0) << name.toStdString() << " is not in the book";
        auto *cell = cellAt<TNContactListItemCell>(book->tableView(), row);
        ASSERT_TRUE(ui::tap(cell->menuButton()));
        ASSERT_TRUE(waitUntil([] { return ui::visibleAlert() != nullptr; })) << "the row's menu does not open";
        ASSERT_TRUE(ui::chooseAlertAction(action)) << action.toStdString();
        // The chosen action leaves the book; if it does not, the error overlay's text explains
        // why.
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != book; })) << errorShown().toStdString();
    }
    void typeInRow(TNTableViewController *screen, const QString &cellId, const QString &text)
    {
        // cellFor finds the cell by its cell id; the row is scrolled into view before typing, as a
        // person would.
        auto *cell = screen->cellFor<TNTextFieldCell>(cellId);
        ASSERT_NE(cell, nullptr) << cellId.toStdString();
        screen->tableView()->scrollToRowAtIndexPath(tk::IndexPath(screen->rowOfCellId(cellId), 0),
                                                    tk::TableView::ScrollPosition::Middle, false);
        screen->tableView()->layoutIfNeeded();
        ASSERT_TRUE(ui::type(cell->valueTextField(), text)) << cellId.toStdString();
    }
    // Walks a cargo type path from the top level down: each level is a new screen pushed over the
    // one before, waited for until its items have arrived.
    void pickType(tk::NavigationController *nav, tk::ViewController *from, const QStringList &path)
    {
        tk::ViewController *previous = from;
        for (const QString &name : path) {
            auto *level = waitForNew<TNCargoTypeSelectViewController>(nav, previous);
            ASSERT_NE(level, nullptr) << "no level for " << name.toStdString();
            ASSERT_TRUE(waitUntil([&] { return !level->items().isEmpty(); }));
            int row = -1;
            for (int i = 0; i < level->items().size(); ++i)
                if (level->items().at(i)->name() == name)
                    row = i;
            ASSERT_GE(row, 0) << name.toStdString();
            ASSERT_TRUE(ui::selectRow(level->tableView(), tk::IndexPath(row, 0)));
            previous = level;
        }
    }
    // Fills the cargo form: `kind` is the index of the quantity type segment, `quantity` and
    // `count` are typed as given, and `shoot` takes the form's picture for one item only. The form
    // must close back onto the list, or the error text is reported.
    void addCargo(tk::NavigationController *nav, TNCargoListViewController *list, const QString &name,
                  const QStringList &type, int kind, const QString &quantity, const QString &count, bool shoot)
    {
        ASSERT_TRUE(ui::tap(QStringLiteral("添加货物")));
        auto *form = waitForNew<TNCargoEditViewController>(nav, list);
        ASSERT_NE(form, nullptr) << "添加货物 opens no form";
        ASSERT_TRUE(ui::type("TNCargoEditNameCellField", name));
        ASSERT_TRUE(ui::selectRow(form->tableView(), tk::IndexPath(form->rowOfCellId("TNCargoEditTypeCell"), 0)));
        pickType(nav, form, type);
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == form; })) << "the type picker stays";
        auto *quantityRow = form->cellForClass<TNCargoEditQuantityCell>();
        ASSERT_TRUE(ui::tapSegment(quantityRow->typeSegmentedControl(), kind));
        ASSERT_TRUE(ui::type(quantityRow->valueTextField(), quantity));
        ASSERT_TRUE(ui::type("TNCargoEditCountCellField", count));
        if (shoot)
            shot("07-cargo-edit");
        // Dismissing any earlier message makes an error shown after "确定" belong to this form.
        tk::MessageOverlay::dismiss();
        ASSERT_TRUE(ui::tap(QStringLiteral("确定")));
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == list; })) << errorShown().toStdString();
    }
    // Picks the album picture in the image picker that `addButton` brings up through "相册".
    void pickAlbumPicture(tk::Button *addButton)
    {
        // The add button offers picture sources in an alert; "相册" opens the image picker, which is
        // handed SetUp's picture.
        ASSERT_TRUE(ui::tap(addButton));
        ASSERT_TRUE(waitUntil([] { return ui::visibleAlert() != nullptr; })) << "no choice of picture source";
        ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("相册")));
        tk::ImagePickerController *picker = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (picker = ui::waitForScreen<tk::ImagePickerController>(nullptr, 0)); }))
            << "the album does not open";
        ASSERT_TRUE(picker->pickFile(albumPicture));
    }

    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    QString albumPicture;
    // Set by start() and used by every later step.
    AppDelegate *delegate = nullptr;
    TNMainTabController *tabs = nullptr;
    // Set by fillStep2And3 from the success screen; later steps find the order by it, and the
    // final failure message names it.
    QString orderNo;

public:
    // The steps, in the tour's order.
    void start();
    void findLine();
    void orderAsksForLogin();
    void logIn();
    void fillStep0();
    void fillStep1();
    void fillStep2And3();
    void openFromSuccess();
    void payOnTheWaybillTab();
    void deliver();
    void readTheInbox();
    void rate();
    void changeMessageSettings();
    void logOut();

    // Screens and data one step leaves for the next: search from findLine, step0 and order from
    // fillStep0, menu from readTheInbox.
    TNLineSearchViewController *search = nullptr;
    TNCargoOrderSubmitStep0ViewController *step0 = nullptr;
    std::shared_ptr<TNOrderInfo> order;
    TNMineViewController *menu = nullptr;
};

void TourEndToEnd::start()
{
    // Launches the program as it starts normally, with its own application delegate and window.
    delegate = tarn::test::harness::launchProgram();
    ASSERT_NE(delegate, nullptr);
    tabs = delegate->mainTabController();
    ASSERT_NE(tabs, nullptr) << "no tab shell";
    ASSERT_TRUE(delegate->window()->isVisible());
    // Tab tags used by the tour: 1 home, 2 line search, 3 waybills, 5 member centre.
    ASSERT_EQ(tabs->selectedViewController(), tab(1)) << "the program starts on the home tab";
    auto *home = qobject_cast<TNHomeTableViewController *>(tab(1)->topViewController());
    ASSERT_NE(home, nullptr);
    // Eight hot lines and three banner pictures are what the demo serves; the first banner must
    // also be in the image loader's memory.
    ASSERT_TRUE(waitUntil([&] { return home->hotLineVos().size() == 8; })) << "the demo's hot lines do not arrive";
    auto *intro = cellAt<TNHomeIntroCell>(home->tableView(), 0);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->carousel()->imageURLStrings().size(), 3) << "the demo's banner";
    const QString banner = intro->carousel()->imageURLStrings().first();
    ASSERT_TRUE(waitUntil([&] { return !tk::RemoteImageLoader::shared()->memoryImage(banner).isNull(); }))
        << "the banner picture does not load";
    // The order configuration must be in before the order steps use it.
    ASSERT_TRUE(waitUntil([] { return TNAPIConfigGetManager::instance()->configForOrderSubmit(); }))
        << "the demo's configuration does not arrive";
    ASSERT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    home->tableView()->scrollToRowAtIndexPath(tk::IndexPath(0, 0), tk::TableView::ScrollPosition::Top, false);
    shot("01-home");
}

void TourEndToEnd::findLine()
{
    ASSERT_NO_FATAL_FAILURE(selectTab(2));
    tk::NavigationController *nav = tab(2);
    search = qobject_cast<TNLineSearchViewController *>(nav->topViewController());
    ASSERT_NE(search, nullptr) << "tab 2 holds the line search";
    // Shanghai is a municipality, so both names are equal; Guangzhou is picked under its province.
    ASSERT_NO_FATAL_FAILURE(chooseCity(nav, search, true, "上海市", "上海市"));
    ASSERT_NO_FATAL_FAILURE(chooseCity(nav, search, false, "广东省", "广州市"));
    // A response whose line has an id means the demo has a line between the two cities.
    ASSERT_TRUE(waitUntil([&] { return search->searchResponse() != nullptr && !search->line()->id().isEmpty(); }))
        << "no line found between 上海市 and 广州市";
    auto *info = cellAt<TNLineInfoCell2>(search->tableView(), 0);
    ASSERT_NE(info, nullptr) << "the line's figures are not shown";
    EXPECT_TRUE(info->headerView()->heavyPriceLabel()->text().startsWith("重货: "));
    EXPECT_TRUE(info->headerView()->distanceLabel()->text().startsWith("距离: "));
    auto *quantity = search->cellForClass<TNLineCargoQuantityCell>();
    ASSERT_NE(quantity, nullptr);
    // 5 t typed into the quantity field; the return key commits it.
    ASSERT_TRUE(ui::type(quantity->textField(), "5"));
    ASSERT_TRUE(ui::pressReturn(quantity->textField())); // the number pad's "完成"
    const auto offer = search->searchResponse()->offerOfTransportCategoryCode(0);
    ASSERT_NE(offer, nullptr);
    // The estimate the screen must show: the price of transport category 0 times 5, in float, cut
    // to a whole number. With a price of 320.5 that is 1602.5, shown as "1602".
    const QString estimate = QString::number(quint64(float(*offer->price()) * 5.0f));
    ASSERT_TRUE(waitUntil([&] { return info->headerView()->amountLabel()->text() == estimate; }))
        << "the estimate for 5 t shows " << info->headerView()->amountLabel()->text().toStdString() << ", not "
        << estimate.toStdString();
    // A zero estimate would mean the line came with no price.
    EXPECT_NE(estimate, "0");
    shot("02-line-search");
}

void TourEndToEnd::orderAsksForLogin()
{
    // Not logged in yet, so the order button presents the login over the tabs instead of pushing
    // an order step.
    ASSERT_TRUE(ui::tap(search->toolbarView()->leftButton())) << "立即发货 cannot be tapped";
    tk::ViewController *presented = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (presented = tabs->presentedViewController()) != nullptr; }))
        << "立即发货 does not ask for the login";
    auto *nav = qobject_cast<tk::NavigationController *>(presented);
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->topViewController(), delegate->loginViewController()) << "the login screen is not on top";
    ASSERT_EQ(tab(2)->topViewController(), search) << "no order step before the login";
}

void TourEndToEnd::logIn()
{
    auto *login = qobject_cast<TNLoginViewController *>(delegate->loginViewController());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(waitUntil([&] { return login->accountCell() && login->passwordCell() && login->isVisible(); }));
    // The demo account's phone and password as the demo defines them.
    ASSERT_TRUE(ui::type(login->accountCell()->valueTextField(), demo::Accounts::kDemoPhone));
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), demo::Accounts::kDemoPassword));
    shot("03-login");
    ASSERT_TRUE(ui::tap(login->loginButtonCell()->submitButton()));
    // On failure the message carries the overlay's text, such as a refusal.
    ASSERT_TRUE(waitUntil([] { return TNAPICurrentUserManager::instance()->isLogined(); }))
        << "the demo account is not logged in: " << messageShown().toStdString();
    ASSERT_TRUE(waitUntil([&] { return tabs->presentedViewController() == nullptr; })) << "the login screen stays";
    // The login is dismissed and tab 2 stays selected with its search.
    ASSERT_EQ(tabs->selectedViewController(), tab(2)) << "the login leaves the shipper where they were";
    // The device's push stream stands for the member from now on.
    ASSERT_TRUE(waitUntil([&] { return demo::PushHub::instance().connectedCount(kPhone) >= 1; }))
        << "the push stream does not connect";
}

void TourEndToEnd::fillStep0()
{
    tk::NavigationController *nav = tab(2);
    // Logged in now, the same button pushes the first order step.
    ASSERT_TRUE(ui::tap(search->toolbarView()->leftButton()));
    step0 = waitForNew<TNCargoOrderSubmitStep0ViewController>(nav, search);
    ASSERT_NE(step0, nullptr) << "立即发货 does not open the first order step";
    // The step's order object is shared, so later checks read what each screen wrote into it.
    order = step0->orderInfo();
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->line()->id(), search->line()->id()) << "the order is not for the found line";
    shot("04-order-step0");

    // Sender from the book.
    auto *sender = step0->cellFor<TNCargoSenderContactInfoCell>("TNCargoSenderContactInfoCell");
    // The empty sender view's add button opens the contact book; a demo contact's menu then fills
    // the sender.
    ASSERT_TRUE(ui::tap(sender->contactInfoView()->emptyView()->addButton()));
    auto *book = waitForNew<TNContactListViewController>(nav, step0);
    ASSERT_NE(book, nullptr) << "the contact book does not open";
    ASSERT_TRUE(waitUntil([&] { return !book->rawItems().isEmpty(); })) << "the demo's contacts do not arrive";
    shot("05-contact-book");
    ASSERT_NO_FATAL_FAILURE(chooseInBook(nav, book, "王建国", "填写到发货人信息"));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == step0; }));
    ASSERT_NE(order->sender(), nullptr);

    // Receiver: a new contact.
    auto *receiver = step0->cellFor<TNCargoReceiverContactInfoCell>("TNCargoReceiverContactInfoCell");
    ASSERT_TRUE(ui::tap(receiver->contactInfoView()->emptyView()->addButton()));
    book = waitForNew<TNContactListViewController>(nav, step0);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !book->rawItems().isEmpty(); }));
    // The book's size now, so the new contact can be seen arriving.
    const int before = book->rawItems().size();
    ASSERT_TRUE(ui::tap(QStringLiteral("新建联系人")));
    auto *editor = waitForNew<TNContactEditViewController>(nav, book);
    ASSERT_NE(editor, nullptr) << "新建联系人 opens no editor";
    ASSERT_NO_FATAL_FAILURE(typeInRow(editor, "TNContactNameCell", "周新"));
    ASSERT_NO_FATAL_FAILURE(typeInRow(editor, "TNContactPhoneCell", "13511112222"));
    ASSERT_TRUE(ui::selectRow(editor->tableView(), tk::IndexPath(editor->rowOfCellId("TNContactCityCell"), 0)));
    auto *picker = waitForNew<TNAddressSelectViewController>(nav, editor);
    ASSERT_NE(picker, nullptr);
    // Province rows sit in section 2 of the picker, as in chooseCity.
    int province = -1;
    for (int i = 0; i < picker->provinces().size(); ++i)
        if (picker->provinces().at(i)->fullname() == "广东省")
            province = i;
    ASSERT_GE(province, 0);
    ASSERT_TRUE(ui::selectRow(picker->tableView(), tk::IndexPath(province, 2)));
    auto *cities = waitForNew<TNAddressCityViewController>(nav, picker);
    ASSERT_NE(cities, nullptr);
    int city = -1;
    for (int i = 0; i < cities->cities().size(); ++i)
        if (cities->cities().at(i)->fullname() == "广州市")
            city = i;
    ASSERT_GE(city, 0);
    ASSERT_TRUE(ui::selectRow(cities->tableView(), tk::IndexPath(city, 0)));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == editor; }));
    ASSERT_NO_FATAL_FAILURE(typeInRow(editor, "TNContactAddressCell", "天河路 385 号"));
    shot("06-contact-edit");
    ASSERT_TRUE(ui::tap(QStringLiteral("保存")));
    // Saving returns to the book, which must list exactly one contact more.
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == book && book->rawItems().size() == before + 1; }))
        << "the new contact is not in the book: " << errorShown().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseInBook(nav, book, "周新", "填写到收货人信息"));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == step0; }));
    ASSERT_NE(order->receiver(), nullptr);
    EXPECT_EQ(order->receiver()->name(), "周新");

    auto *date = step0->cellFor<TNCargoPickUpDateCell>("TNCargoPickUpDateCell");
    ASSERT_TRUE(ui::tapSegment(date->dateSegmentedControl(), 1));
    shot("04-order-step0-filled");
    // A lingering message would otherwise be reported as the next step's failure.
    tk::MessageOverlay::dismiss();
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
}

void TourEndToEnd::fillStep1()
{
    tk::NavigationController *nav = tab(2);
    auto *step1 = waitForNew<TNCargoOrderSubmitStep1ViewController>(nav, step0);
    ASSERT_NE(step1, nullptr) << "step 0 does not lead to step 1: " << errorShown().toStdString();
    // The same order object travels from step 0 to step 1.
    ASSERT_EQ(step1->orderInfo(), order);
    ASSERT_TRUE(ui::tap(step1->cellFor<TNCargoInfoTitleEmptyCell>("TNCargoInfoTitleEmptyCell")->emptyView()->addButton()));
    auto *list = waitForNew<TNCargoListViewController>(nav, step1);
    ASSERT_NE(list, nullptr) << "the cargo list does not open";
    // Two items with different type paths and quantity kinds, segments 0 and 1.
    ASSERT_NO_FATAL_FAILURE(addCargo(nav, list, "螺纹钢", {"建材", "钢材", "螺纹钢"}, 0, "25", "100", true));
    ASSERT_NO_FATAL_FAILURE(addCargo(nav, list, "棉被", {"日用百货", "家居用品", "床上用品"}, 1, "8", "60", false));
    ASSERT_EQ(order->cargos().size(), 2) << "two cargo items";

    // A picture of the cargo from the album, uploaded to the demo.
    auto *strip = cellAt<TNCargoPhotoUploadCell>(list->tableView(), 2);
    ASSERT_NE(strip, nullptr) << "no picture row under the items";
    ASSERT_NO_FATAL_FAILURE(pickAlbumPicture(strip->addButton()));
    ASSERT_TRUE(waitUntil([&] { return order->cargo_img().size() == 1; })) << "the picture is not uploaded";
    // The stored URL points at the demo, so the picture was uploaded and not only kept on the
    // device.
    EXPECT_TRUE(order->cargo_img().first().toString().startsWith(demo->baseUrl()));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == list; }));
    auto *thumb = qobject_cast<TNCargoPhotoUploadPreviewCell *>(strip->collectionView()->cellForItem(tk::IndexPath(0, 0)));
    ASSERT_NE(thumb, nullptr);
    // The thumbnail is loaded back from that URL.
    ASSERT_TRUE(waitUntil([&] { return !thumb->photoImageView()->photoImageView()->image().isNull(); }))
        << "the uploaded picture does not come back as a thumbnail";
    shot("08-cargo-list");
    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == step1; }));
    shot("09-order-step1");
    tk::MessageOverlay::dismiss();
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));
}

void TourEndToEnd::fillStep2And3()
{
    tk::NavigationController *nav = tab(2);
    // No previous screen is given: step 1 is not kept by the fixture, and the step 2 type alone
    // tells the screens apart.
    auto *step2 = waitForNew<TNCargoOrderSubmitStep2ViewController>(nav);
    ASSERT_NE(step2, nullptr) << "step 1 does not lead to step 2: " << errorShown().toStdString();
    ASSERT_TRUE(ui::tapSegment(
        step2->cellFor<TNCargoPaymentMethodCell>("TNCargoPaymentMethodCell")->paymentMethodView()->methodSegmentedControl(),
        0));
    ASSERT_TRUE(ui::tapSegment(
        step2->cellFor<TNCargoLogisticsInfoCell>("TNCargoLogisticsInfoCell")->infoView()->receiveTypeSegmentedControl(),
        0));
    shot("10-order-step2");
    tk::MessageOverlay::dismiss();
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));

    auto *step3 = waitForNew<TNCargoOrderSubmitStep3ViewController>(nav, step2);
    ASSERT_NE(step3, nullptr) << "step 2 does not lead to step 3: " << errorShown().toStdString();
    auto *insure = step3->cellFor<TNCargoInsureInfoCell>("TNCargoInsureInfoCell")->insureInfoView();
    ASSERT_TRUE(ui::type(insure->cargoValueTextField(), "10000"));
    auto *remark = step3->cellFor<TNCargoOrderRemarkCell>("TNCargoOrderRemarkCell")->remarkView();
    ASSERT_TRUE(ui::type(remark->remarkTextField(), "易碎, 轻放"));
    // The screen works out the insurance from the typed value and the demo's rate; for 10000 it
    // must show 5.
    ASSERT_TRUE(waitUntil([&] { return insure->insureValueTextField()->text() == "5"; }))
        << "insurance for 10000 yuan at the demo's rate shows " << insure->insureValueTextField()->text().toStdString();
    // "完成" over the keyboard ends the editing; the remark field must lose focus before the next
    // tap.
    ASSERT_TRUE(ui::tap(QStringLiteral("keyboardDoneButton"))) << "no 完成 over the keyboard";
    ASSERT_TRUE(waitUntil([&] { return !remark->remarkTextField()->isFirstResponder(); }));
    shot("11-order-step3");
    tk::MessageOverlay::dismiss();
    ASSERT_TRUE(ui::tap(QStringLiteral("下一步")));

    auto *success = waitForNew<TNCargoOrderSubmitSuccessViewController>(nav, step3);
    ASSERT_NE(success, nullptr) << "the order is not submitted: " << errorShown().toStdString();
    // The order number comes from the success screen and must start with "TN"; every later step
    // finds the order by it.
    orderNo = success->orderNo();
    ASSERT_TRUE(orderNo.startsWith("TN")) << orderNo.toStdString();
    shot("12-order-success");
}

void TourEndToEnd::openFromSuccess()
{
    tk::NavigationController *nav = tab(2);
    ASSERT_TRUE(ui::tap(QStringLiteral("查看运单")));
    auto *detail = waitForNew<TNOrderDetailViewController>(nav);
    ASSERT_NE(detail, nullptr) << "查看运单 does not open the order";
    ASSERT_TRUE(waitUntil([&] { return detail->orderInfo() != nullptr; })) << "the order does not arrive";
    auto *header = detail->cellForClass<TNOrderDetailHeaderCell>();
    EXPECT_EQ(header->orderNoLabel()->text(), "运单编号: " + orderNo);
    // A new order waits for payment and starts from the sender's city.
    EXPECT_EQ(header->statusLabel()->text(), "待付款");
    EXPECT_EQ(header->senderCityLabel()->text(), "上海市");
    EXPECT_EQ(detail->orderInfo()->cargos().size(), 2);
    shot("13-order-detail");
    ASSERT_TRUE(ui::selectRow(detail->tableView(), tk::IndexPath(detail->rowOfCellId("TNOrderDetailTraceCell"), 0)));
    auto *trace = waitForNew<TNOrderTraceViewController>(nav, detail);
    ASSERT_NE(trace, nullptr) << "the trace does not open";
    ASSERT_TRUE(waitUntil([&] { return !trace->traceVoList().empty(); })) << "the trace does not arrive";
    QStringList titles;
    // Rows without an entry are skipped; a new order's trace holds only "下单".
    for (const auto &row : trace->traceVoList())
        if (row.entry)
            titles << row.entry->title();
    EXPECT_EQ(titles, QStringList{"下单"});
    shot("14-order-trace");
    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == detail; }));
    // Two backs reach the search, so the order steps and the success screen are off the stack by
    // then.
    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == search; })) << "going back leads to the tab's root";
}

void TourEndToEnd::payOnTheWaybillTab()
{
    ASSERT_NO_FATAL_FAILURE(selectTab(3));
    tk::NavigationController *nav = tab(3);
    auto *list = qobject_cast<TNOrderListViewController *>(nav->topViewController());
    ASSERT_NE(list, nullptr) << "tab 3 holds the waybills";
    // Filters the list to orders waiting for payment.
    ASSERT_TRUE(ui::tap(list->filterView()->waitForPayButton()));
    // Matches a row by its order's id against the tour's order number.
    const auto ours = [&](TNOrderListItemCell *cell) { return cell->orderInfo() && cell->orderInfo()->id() == orderNo; };
    int row = -1;
    ASSERT_TRUE(waitUntil([&] { return (row = findRow<TNOrderListItemCell>(list->tableView(), ours)) >= 0; }))
        << "the new order is not listed under 待付款";
    auto *cell = cellAt<TNOrderListItemCell>(list->tableView(), row);
    EXPECT_EQ(cell->statusLabel()->text(), "待付款");
    // Scrolling to the top for the picture moves the rows, so the row's cell is looked up again
    // before its button is tapped.
    list->tableView()->scrollToRowAtIndexPath(tk::IndexPath(0, 0), tk::TableView::ScrollPosition::Top, false);
    shot("15-waybills");

    // "立即付款", Alipay, and "确认支付" on the sheet.
    cell = cellAt<TNOrderListItemCell>(list->tableView(), row);
    ASSERT_TRUE(ui::tap(cell->actionButton())) << "no pay button on the row";
    auto *payment = waitForNew<TNOrderPaymentViewController>(nav, list);
    ASSERT_NE(payment, nullptr) << "the payment screen does not open";
    ASSERT_TRUE(ui::selectRow(payment->tableView(), tk::IndexPath(payment->rowOfCellId("TNOrderPaymentAlipayCell"), 0)));
    shot("16-payment");
    // The observer object holds the subscription; `paid` counts kEventPaymentSuccess posts, and
    // exactly one is expected.
    QObject observer;
    int paid = 0;
    fd::NotificationCenter::instance().addObserver(&observer, TNEvents::kEventPaymentSuccess,
                                                   [&](const fd::Notification &) { ++paid; });
    ASSERT_TRUE(ui::tap(payment->toolbarView()->submitButton()));
    // SetUp left the sheet without a preset choice, so it stays open until its pay button is
    // tapped.
    ASSERT_TRUE(waitUntil([] { return sdk::PaymentSheet::current() != nullptr; })) << "the Alipay sheet does not open";
    EXPECT_EQ(sdk::PaymentSheet::current()->vendor(), sdk::PaymentVendor::Alipay);
    shot("17-payment-sheet");
    ASSERT_TRUE(ui::tap(ui::find<QPushButton>("paymentSheetPay"))) << "no 确认支付 on the sheet";
    ASSERT_TRUE(waitUntil([&] { return paid == 1; })) << "the payment is not reported: " << messageShown().toStdString();
    // The vendor told the demo; the demo moves the order on and pushes it.
    ASSERT_NO_FATAL_FAILURE(expectPushAlert(QStringLiteral("已付款")));

    // Back on the list, a pull-down: the order has left "待付款" and waits for loading.
    if (nav->topViewController() != list) {
        ASSERT_TRUE(ui::tapBack(nav));
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == list; }));
    }
    tk::RefreshHeader *header = tk::RefreshHeader::of(list->tableView());
    ASSERT_NE(header, nullptr) << "the waybills cannot be pulled down";
    // A refresh still running would make the pull below count for nothing.
    ASSERT_TRUE(waitUntil([&] { return !header->isRefreshing(); }));
    ASSERT_TRUE(pullDown(list->tableView())) << "the list cannot be pulled";
    // The pull must start a refresh at once; the wait then needs it finished and the order gone
    // from this filter.
    ASSERT_TRUE(header->isRefreshing()) << "the pull-down does not refresh the list";
    ASSERT_TRUE(waitUntil([&] {
        return !header->isRefreshing() && findRow<TNOrderListItemCell>(list->tableView(), ours) < 0;
    })) << "after a pull-down the paid order is still listed under 待付款";
    // Under 待装货 the same order must show, with that status.
    ASSERT_TRUE(ui::tap(list->filterView()->waitForLoadingButton()));
    ASSERT_TRUE(waitUntil([&] { return (row = findRow<TNOrderListItemCell>(list->tableView(), ours)) >= 0; }))
        << "the paid order is not listed under 待装货";
    EXPECT_EQ(cellAt<TNOrderListItemCell>(list->tableView(), row)->statusLabel()->text(), "待装货");
    list->tableView()->scrollToRowAtIndexPath(tk::IndexPath(0, 0), tk::TableView::ScrollPosition::Top, false);
    shot("18-waybills-wait-load");
}

void TourEndToEnd::deliver()
{
    // Each admin call moves the order one state on and the demo pushes it: first "发出", then "送达".
    ASSERT_TRUE(advance(orderNo)) << "the demo does not move the order on to 运输中";
    ASSERT_NO_FATAL_FAILURE(expectPushAlert(QStringLiteral("发出")));
    ASSERT_TRUE(advance(orderNo)) << "the demo does not move the order on to 已完成";
    // The delivery alert is kept open for the picture, then closed.
    tk::AlertController *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        alert = ui::visibleAlert();
        return alert && alert->message().contains(orderNo) && alert->message().contains("送达");
    })) << "no push of the delivery";
    shot("19-push-alert");
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("关闭")));
    // No alert may remain for the next tab.
    ASSERT_TRUE(waitUntil([&] { return ui::visibleAlert() == nullptr; }));
}

void TourEndToEnd::readTheInbox()
{
    ASSERT_NO_FATAL_FAILURE(selectTab(5));
    tk::NavigationController *nav = tab(5);
    menu = qobject_cast<TNMineViewController *>(nav->topViewController());
    ASSERT_NE(menu, nullptr) << "tab 5 holds the member centre";
    auto *header = menu->cellForClass<TNMineHeaderCell>();
    // The member centre shows the phone with its middle four digits masked.
    EXPECT_EQ(header->phoneLabel()->text(), "138****8000");
    auto *msgRow = menu->cellForClass<TNMineMsgCell>();
    ASSERT_NE(msgRow, nullptr);
    // The unread count comes from the demo; the order's states have left at least four messages.
    const int unread = unreadInDemo();
    ASSERT_GE(unread, 4) << "the order's four messages are unread";
    // The badge must match the demo's count exactly.
    ASSERT_TRUE(waitUntil([&] { return badgeOf(msgRow) == unread; }))
        << "the badge shows " << badgeOf(msgRow) << ", the demo has " << unread << " unread";
    shot("20-member-centre");

    ASSERT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineMsgCell"), 0)));
    auto *inbox = waitForNew<TNMessageListViewController>(nav, menu);
    ASSERT_NE(inbox, nullptr) << "消息中心 does not open the inbox";
    QStringList texts;
    ASSERT_TRUE(waitUntil([&] {
        texts.clear();
        // findRow as a visitor: the predicate never matches, so every row is visited and the
        // status texts of this order's rows are collected; the wait retries until four are there.
        findRow<TNOrderMessageListItemCell>(inbox->tableView(), [&](TNOrderMessageListItemCell *cell) {
            if (cell->orderNoLabel()->text().contains(orderNo))
                texts << cell->statusLabel()->text();
            return false;
        });
        return texts.size() >= 4;
    })) << "the inbox shows " << texts.size() << " messages of the order";
    inbox->tableView()->scrollToRowAtIndexPath(tk::IndexPath(0, 0), tk::TableView::ScrollPosition::Top, false);
    shot("21-inbox");
    // Showing the messages makes the demo mark some of them read.
    ASSERT_TRUE(waitUntil([&] { return unreadInDemo() < unread; })) << "the shown messages are not marked read";
    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == menu; }));
    // After going back the badge follows the demo's new count, which must be below the count from
    // before.
    ASSERT_TRUE(waitUntil([&] { return badgeOf(msgRow) == unreadInDemo(); }))
        << "the badge shows " << badgeOf(msgRow) << " after reading, the demo has " << unreadInDemo() << " unread";
    EXPECT_LT(badgeOf(msgRow), unread) << "the badge does not fall";
}

void TourEndToEnd::rate()
{
    tk::NavigationController *nav = tab(5);
    ASSERT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineValuationCell"), 0)));
    auto *list = waitForNew<TNValuactionListViewController>(nav, menu);
    ASSERT_NE(list, nullptr) << "我的评价 does not open the ratings";
    // The filter of orders waiting for a rating.
    ASSERT_TRUE(ui::tap(list->filterView()->waitForValuationButton()));
    bool rated = false;
    // `rated` is captured by reference, so the same predicate first finds the order without a
    // rating and, after the flip below, with one.
    const auto ours = [&](TNValuationListItemCell *cell) {
        return cell->orderInfo() && cell->orderInfo()->id() == orderNo
               && (cell->orderInfo()->valuation() != nullptr) == rated;
    };
    int row = -1;
    ASSERT_TRUE(waitUntil([&] { return (row = findRow<TNValuationListItemCell>(list->tableView(), ours)) >= 0; }))
        << "the delivered order is not waiting for a rating";
    list->tableView()->scrollToRowAtIndexPath(tk::IndexPath(0, 0), tk::TableView::ScrollPosition::Top, false);
    shot("22-valuation-list");
    ASSERT_TRUE(ui::selectRow(list->tableView(), tk::IndexPath(row, 0)));
    auto *form = waitForNew<TNValuationEditViewController>(nav, list);
    ASSERT_NE(form, nullptr) << "the row does not open the rating form";
    EXPECT_EQ(form->orderNo(), orderNo);
    // value(4) is the fifth star button of each rating item, or null when an item has fewer; the
    // detail later shows "好评" for the first item.
    for (TNValuationItemView *item : form->starCell()->itemViews())
        ASSERT_TRUE(ui::tap(item->startButtons().value(4)));
    ASSERT_NO_FATAL_FAILURE(pickAlbumPicture(form->photoUploadCell()->addButton()));
    ASSERT_TRUE(waitUntil([&] { return form->photoUploadCell()->photos()->size() == 1; }))
        << "the rating's picture is not uploaded: " << messageShown().toStdString();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == form; }));
    // Entered through the input method, as a phone keyboard hands text to a text view.
    ASSERT_TRUE(typeText(form->contentEditCell()->textView(), QStringLiteral("准时送达, 货物完好")));
    shot("23-valuation-edit");
    ASSERT_TRUE(ui::tap(form->cellForClass<TNValuationSubmitCell>()->submitButton()));
    // A saved rating returns to the list.
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == list; }))
        << "the rating is not saved: " << messageShown().toStdString();

    // Under "已评价", its detail.
    ASSERT_TRUE(ui::tap(list->filterView()->completeButton()));
    rated = true;
    ASSERT_TRUE(waitUntil([&] { return (row = findRow<TNValuationListItemCell>(list->tableView(), ours)) >= 0; }))
        << "the rated order is not under 已评价";
    ASSERT_TRUE(ui::selectRow(list->tableView(), tk::IndexPath(row, 0)));
    auto *detail = waitForNew<TNValuationDetailViewController>(nav, list);
    ASSERT_NE(detail, nullptr) << "the rated order does not open its rating";
    auto *content = detail->cellForClass<TNValuationContentCell>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->contentLabel()->text(), "准时送达, 货物完好");
    EXPECT_EQ(detail->cellForClass<TNValuationStarCell>()->itemViews().value(0)->levelLabel()->text(), "好评");
    ASSERT_EQ(content->photoViews().size(), 1) << "the rating's picture";
    ASSERT_TRUE(waitUntil([&] { return !content->photoViews().first()->image().isNull(); }))
        << "the rating's picture does not load";
    shot("24-valuation-detail");
    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == list; }));
    ASSERT_TRUE(ui::tapBack(nav));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == menu; }));
}

void TourEndToEnd::changeMessageSettings()
{
    tk::NavigationController *nav = tab(5);
    // Reads the promotion setting straight from the demo's store as an integer.
    const auto stored = [&] {
        return demo->service().store()
            .value("SELECT promotionMsgAlert FROM message_configs WHERE owner = ?", {kPhone})
            .toInt();
    };
    ASSERT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineSettingCell"), 0)));
    auto *settings = waitForNew<TNSettingViewController>(nav, menu);
    ASSERT_NE(settings, nullptr) << "设置 does not open the message settings";
    ASSERT_TRUE(waitUntil([&] { return settings->messageConfig() != nullptr; })) << "the settings do not arrive";
    tk::Switch *promotion = settings->cellForClass<TNSettingPromotionMsgCell>()->enableSwitch();
    // Whatever its state, the switch is flipped once, and the demo must then hold the opposite: 0
    // when it was on, 1 when it was off.
    const bool was = promotion->isOn();
    ASSERT_TRUE(ui::tap(promotion));
    ASSERT_NE(promotion->isOn(), was);
    shot("25-settings");
    ASSERT_TRUE(ui::tap(settings->cellForClass<TNSettingSubmitCell>()->submitButton()));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == menu; }))
        << "the settings are not saved: " << messageShown().toStdString();
    EXPECT_EQ(stored(), was ? 0 : 1) << "the demo keeps the changed setting";
}

void TourEndToEnd::logOut()
{
    tk::NavigationController *nav = tab(5);
    ASSERT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineSecurityCell"), 0)));
    auto *security = waitForNew<TNSecurityViewController>(nav, menu);
    ASSERT_NE(security, nullptr) << "账户安全 does not open";
    shot("26-security");
    ASSERT_TRUE(ui::tap(security->cellForClass<TNSecurityLogoutCell>()->submitButton()));
    ASSERT_TRUE(waitUntil([] { return !TNAPICurrentUserManager::instance()->isLogined(); })) << "still logged in";
    // After logging out, the program presents the login over the tabs.
    ASSERT_TRUE(waitUntil([&] { return tabs->presentedViewController() != nullptr; }))
        << "the logout does not offer the login";
    auto *loginNav = qobject_cast<tk::NavigationController *>(tabs->presentedViewController());
    ASSERT_NE(loginNav, nullptr);
    ASSERT_TRUE(waitUntil([&] { return loginNav->topViewController() && loginNav->topViewController()->isVisible(); }))
        << "the login screen does not show";
    // Closing the login with its back button leaves the tabs logged out, on tab 5 at the member
    // centre.
    ASSERT_TRUE(ui::tapBarItem(loginNav, "backButton")) << "the login screen cannot be closed";
    ASSERT_TRUE(waitUntil([&] { return tabs->presentedViewController() == nullptr; }));
    ASSERT_EQ(tabs->selectedViewController(), nav);
    ASSERT_EQ(nav->topViewController(), menu) << "tab 5 is back at the member centre";
    auto *header = menu->cellForClass<TNMineHeaderCell>();
    ASSERT_TRUE(waitUntil([&] { return header->loginButton()->isVisible(); })) << "tab 5 does not offer the login";
    EXPECT_EQ(header->loginButton()->currentTitle(), "点击登录");
    // With no member there is no count, so the badge reads 0.
    EXPECT_EQ(badgeOf(menu->cellForClass<TNMineMsgCell>()), 0) << "no count of the member who left";
    shot("27-logged-out");
}

} // namespace

TEST_F(TourEndToEnd, AShipperFromTheFirstStartToARatedOrderAndOut)
{
    // The steps as member-function pointers with their descriptions, run in this order; each
    // relies on state the earlier ones left in the fixture.
    const std::vector<std::pair<const char *, void (TourEndToEnd::*)()>> steps{
        {"start: the home tab with the demo's banner and hot lines", &TourEndToEnd::start},
        {"tab 2: two cities, the line and an estimate", &TourEndToEnd::findLine},
        {"立即发货 asks for the login", &TourEndToEnd::orderAsksForLogin},
        {"log in with the demo account", &TourEndToEnd::logIn},
        {"step 0: a sender from the book and a new receiver", &TourEndToEnd::fillStep0},
        {"step 1: two cargo items and a picture", &TourEndToEnd::fillStep1},
        {"steps 2 and 3: payment, delivery, insurance; submit", &TourEndToEnd::fillStep2And3},
        {"查看运单 shows the order and its trace", &TourEndToEnd::openFromSuccess},
        {"tab 3: under 待付款, paid on the Alipay sheet, 待装货 after a pull-down", &TourEndToEnd::payOnTheWaybillTab},
        {"the demo delivers it and the pushes arrive", &TourEndToEnd::deliver},
        {"the inbox shows its messages and the badge falls", &TourEndToEnd::readTheInbox},
        {"a rating with a picture, shown in its detail", &TourEndToEnd::rate},
        {"the message settings changed", &TourEndToEnd::changeMessageSettings},
        {"log out: tab 5 shows 点击登录", &TourEndToEnd::logOut},
    };
    int number = 0;
    for (const auto &[what, step] : steps) {
        ++number;
        // Adds the step's number and description to every failure raised inside it.
        SCOPED_TRACE(testing::Message() << "tour step " << number << ": " << what);
        (this->*step)();
        // HasFailure sees any failure so far, fatal or not; the tour stops there, since the later
        // steps need what this one should have left.
        if (HasFailure()) {
            ADD_FAILURE() << "the tour stops at step " << number << " (" << what << ")"
                          << (orderNo.isEmpty() ? "" : ", order " + orderNo.toStdString());
            return;
        }
    }
}
