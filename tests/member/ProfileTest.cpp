// The profile screen against the fake service: its rows, and the avatar road: "修改" → "修改头像" (album, camera,
// cancel), the picture uploaded as "cargo"/"cargo.png"/"image/png", its stored address saved, "保存中..." until
// "保存成功", the member's avatar and "kEventAvatarUpdated"; every failure, an answer without "source_path"
// included, shows "上传失败" and changes nothing.
#include <gtest/gtest.h>

#include <chrono>

#include "MemberTestSupport.h"
#include "ordering/CargoTestSupport.h"
#include "member/TNProfileAvatarCell.h"
#include "member/TNProfileNameCell.h"
#include "member/TNProfilePhoneCell.h"
#include "member/TNProfileViewController.h"
#include "member/TNSecurityLogoutCell.h"
#include "member/TNSecurityViewController.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "support/FakeService.h"
#include "net/AIFApiProxy.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
using Source = tk::ImagePickerController::SourceType;
using namespace membertest;

namespace {

const QString kUpload = QStringLiteral("upload.do");
const QString kProfileSave = QStringLiteral("member/saveAvatar.do");

// Builds an upload reply body whose source_path the screen then saves as the avatar address.
QVariantMap stored(const QString &path) { return {{"source_path", path}}; }

// Each test starts logged in as a member whose avatar is old.png, with the profile pushed. The
// service serves old.png and new.png as differently coloured PNGs, so the avatar view can load
// either.
class Profile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on("p/old.png", Reply::text(png(picture(50, 50, Qt::darkGreen)), 200, "image/png"));
        service.on("p/new.png", Reply::text(png(picture(50, 50, Qt::darkRed)), 200, "image/png"));
        // who is kept, so tests read the avatar of the very member object handed to the login.
        who = member("13812345678", url("old.png"));
        login = std::make_unique<LoggedIn>(who);
        screen = new TNProfileViewController;
        stage.push(screen);
    }
    void TearDown() override
    {
        // Puts the sources back to camera off and both album kinds on, the state openSource("相册")
        // relies on.
        tk::ImagePickerController::setSourceTypeAvailable(Source::Camera, false);
        tk::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, true);
        tk::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, true);
        fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::Reachable);
        login.reset();
        clearMessages();
        closeConnections();
    }
    // Builds "<base>/p/<name>", matching the picture paths served in SetUp.
    QString url(const QString &name) const { return service.baseUrl() + "/p/" + name; }
    TNProfileAvatarCell *avatarRow() { return screen->cellForClass<TNProfileAvatarCell>(); }
    // "修改", then the source; answers the picker that opened (nullptr when none did).
    tk::ImagePickerController *openSource(const QString &source)
    {
        EXPECT_TRUE(ui::tap(avatarRow()->modifyButton()));
        tarn::test::settle();
        tk::AlertController *sheet = tk::AlertController::visibleAlert();
        EXPECT_NE(sheet, nullptr);
        // The expectations above don't stop the helper, so a missing sheet returns nullptr and the
        // caller's ASSERT_NE ends the test.
        if (!sheet)
            return nullptr;
        EXPECT_EQ(sheet->titleLabel()->text(), "修改头像");
        EXPECT_TRUE(sheet->message().isEmpty());
        QStringList titles;
        for (tk::AlertAction *action : sheet->actions())
            titles << action->title();
        EXPECT_EQ(titles, (QStringList{"相册", "拍摄", "取消"}));
        EXPECT_TRUE(ui::chooseAlertAction(source));
        tarn::test::settle();
        // Null when no picker opened, as when the chosen source is unavailable and only a message
        // shows.
        return qobject_cast<tk::ImagePickerController *>(ui::visibleScreen());
    }

    FakeService service;
    Stage stage;
    std::shared_ptr<TNMember> who;
    std::unique_ptr<LoggedIn> login;
    QPointer<TNProfileViewController> screen;
};

} // namespace

TEST_F(Profile, RowsShowTheMemberWithThePhoneMasked)
{
    EXPECT_EQ(screen->title(), "个人资料");
    EXPECT_EQ(screen->cellIdArray(), (QStringList{"TNProfileAvatarCell", "TNHomeSeparatorCell", "TNProfileNameCell",
                                                  "TNProfilePhoneCell"}));
    EXPECT_EQ(avatarRow()->titleLabel()->text(), "头像");
    EXPECT_EQ(avatarRow()->modifyButton()->title(), "修改");
    EXPECT_EQ(avatarRow()->modifyButton()->currentTitleColor(), QColor::fromRgb(0x008EFF));
    EXPECT_EQ(avatarRow()->modifyButton()->contentHorizontalAlignment(), Qt::AlignRight);
    EXPECT_EQ(avatarRow()->avatarImageView()->size(), QSize(50, 50));
    // Gives the URL the avatar view was asked to load, which is compared here instead of pixels.
    EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(avatarRow()->avatarImageView()), url("old.png"));
    auto *name = screen->cellForClass<TNProfileNameCell>();
    EXPECT_EQ(name->titleLabel()->text(), "姓名");
    EXPECT_EQ(name->valueLabel()->text(), "张演示");
    auto *phone = screen->cellForClass<TNProfilePhoneCell>();
    EXPECT_EQ(phone->titleLabel()->text(), "手机号码");
    EXPECT_EQ(phone->valueLabel()->text(), "138****5678");
    EXPECT_FALSE(stage.navigation->isNavigationBarHidden());
    // Queued work runs before the screenshot is saved.
    tarn::test::settle();
    ui::saveShot(&stage.window, "member_profile");
}

TEST_F(Profile, AlbumPictureIsUploadedSavedAndBecomesTheAvatarEverywhere)
{
    // The upload is answered once the test has seen the save under way.
    Gate answerUpload;
    // The upload's answer names new.png as the stored address, and the save must send that
    // address.
    Reply uploadReply = Reply::ok(stored(url("new.png")));
    uploadReply.gate = answerUpload.handle();
    service.on(kUpload, uploadReply);
    service.on(kProfileSave, Reply::ok());
    EventLog events({TNEvents::kEventAvatarUpdated});
    tk::ImagePickerController *picker = openSource("相册");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), Source::SavedPhotosAlbum);
    picker->pickImage(picture(600, 1200));
    tarn::test::settle();
    EXPECT_EQ(ui::visibleScreen(), screen.data()) << "the picker closed";
    // The saving message shows as soon as the picker closes, before the upload has been answered.
    EXPECT_EQ(shown(), "保存中...");

    ASSERT_TRUE(service.waitForRequests(1, kUpload));
    // The upload is released only after it has reached the service and "保存中..." was seen.
    answerUpload.open();
    ASSERT_TRUE(service.waitForRequests(1, kProfileSave));
    const tarn::test::RecordedRequest upload = service.last(kUpload);
    // Splits the multipart body by its boundary, so each part's name, file name, type and bytes
    // can be checked.
    const QList<cargotest::Part> parts = cargotest::parts(upload.contentType(), upload.body);
    ASSERT_EQ(parts.size(), 1) << "the file part alone";
    EXPECT_EQ(parts.first().name(), "cargo");
    EXPECT_EQ(parts.first().fileName(), "cargo.png");
    EXPECT_EQ(parts.first().contentType, "image/png");
    // The part is named and typed as PNG, but its bytes begin with the JPEG start marker FF D8.
    EXPECT_TRUE(parts.first().data.startsWith("\xFF\xD8")) << "JPEG bytes";
    // The 600×1200 pick arrives as 512×1024: both sides are scaled by 1024/1200, which keeps the
    // 1:2 ratio.
    EXPECT_EQ(QImage::fromData(parts.first().data, "JPEG").size(), QSize(512, 1024));
    EXPECT_TRUE(avatarRow()->imageToUpload().isNull());
    EXPECT_EQ(service.last(kProfileSave).form.value("avatar").toString(), url("new.png"));

    TARN_WAIT_UNTIL(shown() == "保存成功");
    EXPECT_TRUE(showsSuccess());
    EXPECT_EQ(who->avatar(), url("new.png"));
    EXPECT_EQ(events.posted, QStringList{"kEventAvatarUpdated"});
    EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(avatarRow()->avatarImageView()), url("new.png"));
    EXPECT_EQ(service.count(kUpload), 1);
}

TEST_F(Profile, EveryFailureShowsUploadFailedAndKeepsTheOldAvatar)
{
    struct Case { const char *name; Reply upload; Reply save; int saves; };
    // Upload failures leave 0 saves and save failures leave 1, yet every case shows "上传失败" and
    // changes nothing.
    const QList<Case> cases{
        {"upload refused", Reply::envelope("QZ10001", "文件太大"), Reply::ok(), 0},
        {"upload without source_path", Reply::ok(QVariantMap{{"other", "x"}}), Reply::ok(), 0},
        {"upload with empty source_path", Reply::ok(stored("")), Reply::ok(), 0},
        {"upload transport failure", Reply::text("down", 502), Reply::ok(), 0},
        {"save refused", Reply::ok(stored(url("new.png"))), Reply::envelope("QZ99999", "请先登录"), 1},
        {"save transport failure", Reply::ok(stored(url("new.png"))), Reply::text("down", 500), 1},
    };
    // The service counts across all cases, so running totals give the expected count for each one.
    int uploads = 0, saves = 0;
    for (const Case &c : cases) {
        service.on(kUpload, c.upload);
        service.on(kProfileSave, c.save);
        // Each case gets a fresh log, so a post from an earlier case can't make this one fail.
        EventLog events({TNEvents::kEventAvatarUpdated});
        clearMessages();
        tk::ImagePickerController *picker = openSource("相册");
        ASSERT_NE(picker, nullptr) << c.name;
        picker->pickImage(picture(200, 100));
        ASSERT_TRUE(service.waitForRequests(++uploads, kUpload)) << c.name;
        saves += c.saves;
        TARN_WAIT_UNTIL(shown() == "上传失败");
        EXPECT_TRUE(showsError()) << c.name;
        EXPECT_EQ(service.count(kProfileSave), saves) << c.name;
        EXPECT_EQ(who->avatar(), url("old.png")) << c.name;
        EXPECT_TRUE(events.posted.isEmpty()) << c.name;
        EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(avatarRow()->avatarImageView()), url("old.png")) << c.name;
    }
    clearMessages();
    // With no network the failure shows at once and no upload is sent.
    fd::Reachability::instance().setStatusForTesting(fd::Reachability::Status::NotReachable);
    tk::ImagePickerController *picker = openSource("相册");
    ASSERT_NE(picker, nullptr);
    picker->pickImage(picture(200, 100));
    EXPECT_EQ(shown(), "上传失败");
    EXPECT_EQ(service.count(kUpload), uploads);
}

TEST_F(Profile, CancelSendsNothingAndAMissingCameraOrAlbumIsExplained)
{
    // The sheet's "取消", then the picker's cancel.
    EXPECT_TRUE(ui::tap(avatarRow()->modifyButton()));
    tarn::test::settle();
    // First the sheet's own cancel, which must close it and open nothing.
    ASSERT_TRUE(ui::chooseAlertAction("取消"));
    tarn::test::settle();
    EXPECT_EQ(ui::visibleScreen(), screen.data());
    tk::ImagePickerController *picker = openSource("相册");
    ASSERT_NE(picker, nullptr);
    picker->cancel();
    tarn::test::settle();
    EXPECT_EQ(ui::visibleScreen(), screen.data());
    // Cancelling the picker shows no message at all.
    EXPECT_EQ(shown(), "");

    struct Case { QString source; Source type; QString text; };
    const QList<Case> cases{{"拍摄", Source::Camera, "请到系统设置->隐私->相机中允许访问相机"},
                            {"相册", Source::SavedPhotosAlbum, "请到系统设置->隐私->照片中允许访问相册"}};
    // Every source is switched off before both refusals are checked.
    tk::ImagePickerController::setSourceTypeAvailable(Source::Camera, false);
    tk::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, false);
    tk::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, false);
    for (const Case &c : cases) {
        clearMessages();
        EXPECT_EQ(openSource(c.source), nullptr) << c.source.toStdString();
        EXPECT_EQ(shown(), c.text);
        EXPECT_TRUE(showsError());
    }
    // The camera comes back on, so a camera picker opens while the saved-photos album stays off.
    tk::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, true);
    tk::ImagePickerController::setSourceTypeAvailable(Source::Camera, true);
    picker = openSource("拍摄");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), Source::Camera);
    picker->cancel();
    tarn::test::settle();
    // Across every cancel and refusal above, no upload or save was sent.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
    EXPECT_EQ(service.count(kUpload), 0);
    EXPECT_EQ(service.count(kProfileSave), 0);
}

TEST_F(Profile, AnAvatarChosenBeforeLeavingIsStillSavedAndTold)
{
    // The upload is answered only once the person has left the profile.
    Gate answerUpload;
    Reply uploadReply = Reply::ok(stored(url("new.png")));
    uploadReply.gate = answerUpload.handle();
    service.on(kUpload, uploadReply);
    service.on(kProfileSave, Reply::ok());
    EventLog events({TNEvents::kEventAvatarUpdated});
    tk::ImagePickerController *picker = openSource("相册");
    ASSERT_NE(picker, nullptr);
    picker->pickImage(picture(300, 300));
    ASSERT_TRUE(service.waitForRequests(1, kUpload));
    EXPECT_EQ(shown(), "保存中...");

    // The wait until the QPointer is null makes sure the screen is deleted before the upload is
    // answered.
    stage.navigation->popViewController(true);
    TARN_WAIT_UNTIL(screen.isNull());
    answerUpload.open();
    TARN_WAIT_UNTIL(shown() == "保存成功");
    EXPECT_TRUE(showsSuccess());
    EXPECT_EQ(service.count(kProfileSave), 1);
    EXPECT_EQ(service.last(kProfileSave).form.value("avatar").toString(), url("new.png"));
    // The member and the event still change after the screen is gone, so the save works on its own
    // beyond the screen.
    EXPECT_EQ(who->avatar(), url("new.png"));
    EXPECT_EQ(events.posted, QStringList{"kEventAvatarUpdated"});
}

// A picture A chose is on its way when A logs out (帐户安全 → 退出登录) and B logs in: when the upload or the save
// answers, nothing more is sent and B is left as B was.
TEST_F(Profile, AnAvatarSaveEndsWhenItsMemberLogsOutAndAnotherLogsIn)
{
    struct Case
    {
        const char *name;
        bool uploadAnsweredBeforeLogout; // else the upload still runs at the logout; the save is then on its way
    };
    // In the first case the upload is still running at the logout; in the second the upload was
    // answered and the save is running.
    for (const Case &c : {Case{"upload running", false}, Case{"save running", true}}) {
        SCOPED_TRACE(c.name);
        // The service's records are cleared, so waitForRequests(1, …) and the counts start again
        // in each case.
        service.clear();
        Gate answerUpload;
        Gate answerSave;
        Reply uploadReply = Reply::ok(stored(url("new.png")));
        uploadReply.gate = answerUpload.handle();
        Reply saveReply = Reply::ok();
        saveReply.gate = answerSave.handle();
        service.on(kUpload, uploadReply);
        service.on(kProfileSave, saveReply);
        // Read now, so the wait below counts only this case's answers.
        const int answeredBefore = service.answered();
        login.reset(); // A logs in again (the earlier login goes first: its end forgets whoever is logged in)
        login = std::make_unique<LoggedIn>(who);
        // In the first case the screen from SetUp is still on the stack; in the second it was
        // popped, so a new one is pushed.
        if (!screen) {
            screen = new TNProfileViewController;
            stage.push(screen);
        }
        tk::ImagePickerController *picker = openSource("相册");
        ASSERT_NE(picker, nullptr);
        picker->pickImage(picture(300, 300));
        ASSERT_TRUE(service.waitForRequests(1, kUpload));
        if (c.uploadAnsweredBeforeLogout) {
            answerUpload.open();
            ASSERT_TRUE(service.waitForRequests(1, kProfileSave));
        }

        // A leaves the profile and logs out through 帐户安全.
        stage.navigation->popViewController(false);
        TARN_WAIT_UNTIL(screen.isNull());
        auto *security = new TNSecurityViewController;
        stage.push(security);
        tarn::test::settle();
        ASSERT_TRUE(ui::tap(security->cellForClass<TNSecurityLogoutCell>()->submitButton()));
        tarn::test::settle();
        ASSERT_FALSE(TNAPICurrentUserManager::instance()->isLogined());

        // B logs in, as the login screen makes its member current.
        const std::shared_ptr<TNMember> other = member("13900139000", url("old.png"));
        // B becomes current and logged in, and login success is posted, as a real login would do.
        TNAPICurrentUserManager::instance()->setCurrentUser(other);
        TNAPICurrentUserManager::instance()->setLogined(true);
        EventLog events({TNEvents::kEventAvatarUpdated});
        fd::NotificationCenter::instance().post(TNEvents::kEventLoginSuccess);

        answerUpload.open();
        answerSave.open();
        // Waits for 1 answer (the upload) in the first case and 2 (upload and save) in the second.
        TARN_WAIT_UNTIL(service.answered() >= answeredBefore + (c.uploadAnsweredBeforeLogout ? 2 : 1));
        TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
        // When the upload answers after the logout, no save is sent; the second case's single save
        // was sent before the logout.
        EXPECT_EQ(service.count(kProfileSave), c.uploadAnsweredBeforeLogout ? 1 : 0);
        // B keeps its old avatar and no success, failure or progress message appears.
        EXPECT_EQ(other->avatar(), url("old.png"));
        EXPECT_TRUE(events.posted.isEmpty());
        EXPECT_NE(shown(), "保存成功");
        EXPECT_NE(shown(), "上传失败");
        EXPECT_NE(shown(), "保存中...");
        // Pops to the root, so the next case can push a fresh profile.
        stage.navigation->popToRootViewController(false);
        tarn::test::settle();
    }
}
