// The member centre through the whole program against the in-process demo service, as a person uses it: start,
// log in, tab 5; a new avatar from the album; the message settings changed and read back; the password changed
// with the demo SMS code (the login screen comes up, the old password no longer works); the login screen's
// "找回密码"; log in with the new password; log out.
#include <gtest/gtest.h>

#include "Accounts.h"
#include "DemoService.h"
#include "MemberTestSupport.h"
#include "app/TNLoginInfoPersist.h"
#include "member/TNMineHeaderCell.h"
#include "member/TNMineViewController.h"
#include "member/TNPasswordEditPhoneCell.h"
#include "member/TNPasswordEditSubmitCell.h"
#include "member/TNPasswordEditViewController.h"
#include "member/TNProfileAvatarCell.h"
#include "member/TNProfileViewController.h"
#include "member/TNSecurityLogoutCell.h"
#include "member/TNSecurityViewController.h"
#include "member/TNSettingPromotionMsgCell.h"
#include "member/TNSettingSubmitCell.h"
#include "member/TNSettingViewController.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/TabBarController.h"

namespace ui = tarn::test::ui;
using namespace membertest;

namespace {

// Each test gets a fresh in-process demo service, and the API base URL setting points the program
// at it. The service has to be made first because its baseUrl() is read for that setting.
class MemberEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>();
        fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
    }
    // Everything the flow leaves behind is undone here: the saved login info, the overlay message
    // and the open connections. Without this, the next test would start logged in or see a stale
    // message.
    void TearDown() override
    {
        TNLoginInfoPersist::clearLoginInfo();
        clearMessages();
        closeConnections();
    }
    // Looks up the row that holds the cell id and selects it through the UI driver. It returns
    // false when the selection does not happen, so callers wrap it in ASSERT_TRUE.
    bool select(TNTableViewController *screen, const QString &cellId)
    {
        return ui::selectRow(screen->tableView(), tk::IndexPath(screen->rowOfCellId(cellId), 0));
    }

    std::unique_ptr<demo::InProcess> demo;
};

} // namespace

// One session runs through every step. The header pointer taken from the menu and the avatar URL
// saved after the upload are both checked again after the later re-login.
TEST_F(MemberEndToEnd, AvatarSettingsPasswordChangeAndLoginWithTheNewPassword)
{
    AppDelegate *delegate = launchProgram();
    logIn(delegate, "13800138000", "demo1234");
    // logIn reports its failures through gtest, so a fatal one ends the test here; every later
    // step needs a session.
    if (HasFatalFailure())
        return;
    TNMainTabController *tabs = delegate->mainTabController();
    tk::NavigationController *nav = tabs->navigationControllerForTag(5);
    ASSERT_NE(nav, nullptr);
    // The tab index comes from indexOf(nav) on the tab controller's list, so the test finds tag 5
    // wherever that tab sits.
    ASSERT_TRUE(ui::tapTab(tabs, tabs->viewControllers().indexOf(nav)));
    auto *menu = qobject_cast<TNMineViewController *>(nav->topViewController());
    ASSERT_NE(menu, nullptr) << "the member menu is the root of tab 5";
    TNMineHeaderCell *header = menu->cellForClass<TNMineHeaderCell>();
    EXPECT_EQ(header->nameLabel()->text(), "张演示");
    // The middle four digits are masked: 13800138000 is shown as 138****8000.
    EXPECT_EQ(header->phoneLabel()->text(), "138****8000");
    EXPECT_TRUE(header->loginButton()->isHidden());
    ui::saveShot(delegate->window(), "e2e_member_menu");

    // A new avatar from the album.
    ASSERT_TRUE(select(menu, "TNMineProfileCell"));
    auto *profile = ui::waitForScreen<TNProfileViewController>(nav);
    ASSERT_NE(profile, nullptr);
    // The avatar's modify button opens an alert. settle() lets it appear before "相册" is chosen
    // from it.
    ASSERT_TRUE(ui::tap(profile->cellForClass<TNProfileAvatarCell>()->modifyButton()));
    tarn::test::settle();
    ASSERT_TRUE(ui::chooseAlertAction("相册"));
    auto *picker = ui::waitForScreen<tk::ImagePickerController>();
    ASSERT_NE(picker, nullptr);
    // Picking the image starts the upload. The wait allows up to 10000 ms for "保存成功", since the
    // upload goes through the service.
    picker->pickImage(picture(640, 480, QColor(0xE67E22)));
    TARN_WAIT_UNTIL(shown() == "保存成功", 10000);
    const QString avatar = TNAPICurrentUserManager::instance()->currentUser()->avatar();
    // The stored avatar must be the URL the service gave for the upload, and the header cell from
    // the menu must already show it.
    EXPECT_TRUE(avatar.startsWith(demo->baseUrl() + "/files/upload/")) << avatar.toStdString();
    EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(header->avatarImageView()), avatar);
    tarn::test::settle();
    ui::saveShot(delegate->window(), "e2e_member_profile");
    ASSERT_TRUE(ui::tapBack(nav));
    tarn::test::settle();

    // The message settings: the promotion switch turned on and read back from the service.
    ASSERT_TRUE(select(menu, "TNMineSettingCell"));
    auto *settings = ui::waitForScreen<TNSettingViewController>(nav);
    ASSERT_NE(settings, nullptr);
    // The switch reflects the service's stored config only once messageConfig() has arrived, so
    // the test waits for it before reading the switch.
    TARN_WAIT_UNTIL(settings->messageConfig() != nullptr);
    tk::Switch *promotion = settings->cellForClass<TNSettingPromotionMsgCell>()->enableSwitch();
    // The switch starts off because each test has its own new demo service.
    EXPECT_FALSE(promotion->isOn());
    ASSERT_TRUE(ui::tap(promotion));
    ASSERT_TRUE(ui::tap(settings->cellForClass<TNSettingSubmitCell>()->submitButton()));
    // Submitting pops back to the menu, and that is the sign the save has finished.
    TARN_WAIT_UNTIL(nav->topViewController() == menu);
    EXPECT_EQ(shown(), "保存成功");
    // Opening a new settings screen loads the config from the service again. The switch being on
    // there shows the change was stored, not just kept on screen.
    ASSERT_TRUE(select(menu, "TNMineSettingCell"));
    settings = ui::waitForScreen<TNSettingViewController>(nav);
    ASSERT_NE(settings, nullptr);
    TARN_WAIT_UNTIL(settings->messageConfig() != nullptr);
    EXPECT_TRUE(settings->cellForClass<TNSettingPromotionMsgCell>()->enableSwitch()->isOn());
    ASSERT_TRUE(ui::tapBack(nav));
    tarn::test::settle();

    // The password, with the demo SMS code.
    ASSERT_TRUE(select(menu, "TNMineSecurityCell"));
    auto *security = ui::waitForScreen<TNSecurityViewController>(nav);
    ASSERT_NE(security, nullptr);
    ASSERT_TRUE(select(security, "TNSecurityPasswordCell"));
    auto *password = ui::waitForScreen<TNPasswordEditViewController>(nav);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->title(), "修改密码");
    auto *phoneRow = password->cellForClass<TNPasswordEditPhoneCell>();
    ASSERT_TRUE(ui::type(phoneRow->valueTextField(), "13800138000"));
    ASSERT_TRUE(ui::tap(phoneRow->sendCodeButton()));
    // A non-null timer means the send-code countdown started, which the test takes as the code
    // request going out.
    TARN_WAIT_UNTIL(phoneRow->timer() != nullptr);
    ASSERT_TRUE(ui::type(password->cellFor<TNPasswordEditBaseCell>("TNPasswordEditVerifyCodeCell")->valueTextField(),
                         demo::Accounts::kSmsCode));
    ASSERT_TRUE(ui::type(password->cellFor<TNPasswordEditBaseCell>("TNPasswordEditPasswdCell")->valueTextField(),
                         "neu12345"));
    ui::saveShot(delegate->window(), "e2e_member_password");
    ASSERT_TRUE(ui::tap(password->cellForClass<TNPasswordEditSubmitCell>()->submitButton()));
    TARN_WAIT_UNTIL(shown() == "修改成功");
    // After the change the session ends: the login screen is presented over the tabs, tab 5 is
    // back at its menu, and the header shows its login button again. At most one cookie is left.
    TARN_WAIT_UNTIL(tabs->presentedViewController() != nullptr);
    EXPECT_EQ(nav->topViewController(), menu);
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    EXPECT_FALSE(header->loginButton()->isHidden());
    EXPECT_TRUE(fd::CookieStore::instance()->allCookies().size() <= 1) << "at most a new device cookie";

    // The login screen's "找回密码" opens the same screen.
    auto *login = qobject_cast<TNLoginViewController *>(delegate->loginViewController());
    ASSERT_NE(login, nullptr);
    // The link is tapped by its text inside the login view. The screen it pushes is found on the
    // login's own navigation stack, not on tab 5.
    ASSERT_TRUE(ui::tap(QStringLiteral("找回密码"), login->view()));
    auto *recovery = ui::waitForScreen<TNPasswordEditViewController>(login->navigationController());
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->title(), "找回密码");
    EXPECT_EQ(recovery->cellForClass<TNPasswordEditPhoneCell>()->valueTextField()->placeholder(), "请输入手机号码");
    ASSERT_TRUE(ui::tapBack(login->navigationController()));
    tarn::test::settle();

    // The old password is refused, the new one logs in.
    clearMessages();
    ASSERT_TRUE(ui::type(login->accountCell()->valueTextField(), "13800138000"));
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), "demo1234"));
    ASSERT_TRUE(ui::tap(login->loginButtonCell()->submitButton()));
    // The old password must now be refused. The overlay was cleared just before, so this wait
    // cannot pass on an earlier message.
    TARN_WAIT_UNTIL(shown() == "手机号码或密码错误");
    logIn(delegate, "13800138000", "neu12345");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(header->nameLabel()->text(), "张演示");
    // The avatar comes back after the new login, so it was saved on the service and not only in
    // the earlier session's user object.
    EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(header->avatarImageView()), avatar) << "the saved avatar came back";

    // And out again.
    ASSERT_TRUE(select(menu, "TNMineSecurityCell"));
    security = ui::waitForScreen<TNSecurityViewController>(nav);
    ASSERT_NE(security, nullptr);
    ASSERT_TRUE(ui::tap(security->cellForClass<TNSecurityLogoutCell>()->submitButton()));
    TARN_WAIT_UNTIL(tabs->presentedViewController() != nullptr);
    EXPECT_EQ(nav->topViewController(), menu);
    // Logging out keeps the saved account but drops the saved password.
    EXPECT_FALSE(TNLoginInfoPersist::readLoginInfo().contains(kLoginPasswordKey));
    EXPECT_EQ(TNLoginInfoPersist::readLoginInfo().value(kLoginAccountKey).toString(), "13800138000");
}
