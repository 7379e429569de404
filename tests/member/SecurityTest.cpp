// Account security: the rows, the way to the password change, and the logout: stored password gone (account
// kept), no cookie left, "kEventLoginRequired", the member forgotten, the menu on top with its header reset, and a
// new device cookie on the next request.
#include <gtest/gtest.h>

#include <QNetworkCookie>
#include <QRegularExpression>

#include "MemberTestSupport.h"
#include "app/TNLoginInfoPersist.h"
#include "member/TNMineHeaderCell.h"
#include "net/AIFApiProxy.h"
#include "member/TNMineViewController.h"
#include "member/TNPasswordEditViewController.h"
#include "member/TNSecurityLogoutCell.h"
#include "member/TNSecurityPasswordCell.h"
#include "member/TNSecurityPhoneCell.h"
#include "member/TNSecurityViewController.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "util/TNCookie.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using namespace membertest;

namespace {

class Security : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        login = std::make_unique<LoggedIn>();
        menu = new TNMineViewController;
        // The menu is the root of the stack, so the logout's return to it shows as the menu being
        // on top.
        stage = std::make_unique<Stage>(menu);
        screen = new TNSecurityViewController;
        stage->push(screen);
    }
    void TearDown() override
    {
        login.reset();
        TNLoginInfoPersist::clearLoginInfo();
        TNCookie::clearCookies();
        clearMessages();
        closeConnections();
    }

    FakeService service;
    std::unique_ptr<LoggedIn> login;
    QPointer<TNMineViewController> menu;
    std::unique_ptr<Stage> stage;
    QPointer<TNSecurityViewController> screen;
};

} // namespace

TEST_F(Security, RowsShowThePasswordWayTheMaskedPhoneAndTheRedLogout)
{
    EXPECT_EQ(screen->title(), "帐户安全");
    auto *password = screen->cellForClass<TNSecurityPasswordCell>();
    EXPECT_EQ(password->titleLabel()->text(), "登录密码");
    EXPECT_EQ(password->valueLabel()->text(), "修改");
    auto *phone = screen->cellForClass<TNSecurityPhoneCell>();
    EXPECT_EQ(phone->titleLabel()->text(), "已绑定手机");
    EXPECT_EQ(phone->valueLabel()->text(), "138****5678");
    auto *logout = screen->cellForClass<TNSecurityLogoutCell>();
    EXPECT_EQ(logout->submitButton()->title(), "退出登录");
    EXPECT_EQ(logout->submitButton()->backgroundImage().name(), "btn_red.png");
    ui::saveShot(&stage->window, "member_security");

    // IndexPath takes the row first: row 1 is the phone and row 0 is the password.
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(1, 0)));
    tarn::test::settle();
    EXPECT_EQ(stage->top(), screen.data()) << "the phone row opens nothing";
    ASSERT_TRUE(ui::selectRow(screen->tableView(), tk::IndexPath(0, 0)));
    auto *edit = ui::waitForScreen<TNPasswordEditViewController>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "修改密码");
}

TEST_F(Security, LogoutForgetsThePasswordAndEveryCookieAndReturnsToTheMenu)
{
    TNLoginInfoPersist::persistAccount("13812345678", "secret1");
    fd::CookieStore::instance()->setCookiesFromUrl(
        {QNetworkCookie("TARNSESSION", "S1"), QNetworkCookie("t", "0123456789ABCDEF0123456789ABCDEF")},
        QUrl(service.baseUrl()));
    ASSERT_EQ(fd::CookieStore::instance()->allCookies().size(), 2);
    TNMineHeaderCell *header = menu->cellForClass<TNMineHeaderCell>();
    // Posting login success fills the header with the member, which hides its login button.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginSuccess);
    ASSERT_TRUE(header->loginButton()->isHidden());
    // What the login's event sent is answered first: a request still on its way, with the old cookies, would reach
    // the service after the logout and pass for the next one.
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);

    EventLog events({TNEvents::kEventLoginRequired});
    ASSERT_TRUE(ui::tap(screen->cellForClass<TNSecurityLogoutCell>()->submitButton()));
    tarn::test::settle();
    EXPECT_EQ(events.posted, QStringList{"kEventLoginRequired"});
    const QVariantMap stored = TNLoginInfoPersist::readLoginInfo();
    EXPECT_EQ(stored.value(kLoginAccountKey).toString(), "13812345678");
    EXPECT_FALSE(stored.contains(kLoginPasswordKey));
    EXPECT_TRUE(fd::CookieStore::instance()->allCookies().isEmpty());
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_EQ(TNAPICurrentUserManager::instance()->currentUser(), nullptr);
    EXPECT_EQ(stage->top(), menu.data());
    EXPECT_FALSE(header->loginButton()->isHidden());
    EXPECT_EQ(header->nameLabel()->text(), "");
    EXPECT_EQ(header->phoneLabel()->text(), "");
    // Every recorded request is a message-stat call, so the logout itself sent none.
    EXPECT_EQ(service.count(), service.count("message/stat.do")) << "the logout itself calls no server";

    // The next request carries a new device cookie and no session.
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
    const int before = service.count("message/stat.do");
    menu->loadMessageStat();
    ASSERT_TRUE(service.waitForRequests(before + 1, "message/stat.do"));
    const QString cookie = QString::fromLatin1(service.last("message/stat.do").header("Cookie"));
    // Matches a cookie t= with exactly 32 uppercase hex digits, bounded by the start or "; " and
    // by ";" or the end.
    const QRegularExpressionMatch device = QRegularExpression("(^|; )t=([0-9A-F]{32})($|;)").match(cookie);
    ASSERT_TRUE(device.hasMatch()) << cookie.toStdString();
    EXPECT_NE(device.captured(2), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_FALSE(cookie.contains("TARNSESSION"));

    // A gated row asks for a login again.
    EventLog again({TNEvents::kEventLoginRequired});
    // The profile row needs a member, so with none it posts kEventLoginRequired and the menu stays
    // on top.
    ASSERT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineProfileCell"), 0)));
    EXPECT_EQ(again.posted, QStringList{"kEventLoginRequired"});
    EXPECT_EQ(stage->top(), menu.data());
}
