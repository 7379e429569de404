// The about and share screens: the rows, the call dialog with the hotline of the moment, the web site opened
// outside, the share screen and its copy of the download address.
#include <gtest/gtest.h>

#include <QFile>

#include "MemberTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "member/TNAboutShareCell.h"
#include "member/TNAboutTelCell.h"
#include "member/TNAboutVersionCell.h"
#include "member/TNAboutViewController.h"
#include "member/TNAboutWebSiteCell.h"
#include "member/TNAboutWeixinCell.h"
#include "member/TNShareAppViewController.h"
#include "platform/ui/View.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/ui/AlertController.h"
#include "support/FakeService.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using namespace membertest;

namespace {

class About : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        fd::UrlOpener::instance().recordInsteadOfOpening(true);
        fd::UrlOpener::instance().clearOpenedUrls();
        savedClipboard = fd::Pasteboard::general().text();
    }
    // Undoes what SetUp and the tests changed. The hotline is reset through the service, so later
    // tests see the built-in number. This must happen before closeConnections, because setHotLine
    // still talks to the fake service. The web-site setting that one test sets is dropped, and the
    // clipboard gets back the text saved in SetUp.
    void TearDown() override
    {
        setHotLine(QString());
        fd::Settings::unset("TARN_WEB_SITE_URL");
        fd::UrlOpener::instance().clearOpenedUrls();
        fd::UrlOpener::instance().recordInsteadOfOpening(false);
        fd::Pasteboard::general().setText(savedClipboard);
        clearMessages();
        closeConnections();
    }
    // The remote configuration's hotline ("" for none: the built-in number).
    void setHotLine(const QString &number)
    {
        // An empty number is answered with an empty map, so the manager falls back to
        // defaultHotLine. Any other number is sent under the single key "tarn_tel_hotline".
        service.on("conf/multiGet.do",
                   Reply::ok(number.isEmpty() ? QVariantMap{} : QVariantMap{{"tarn_tel_hotline", number}}));
        TNAPIConfigGetManager::instance()->refreshData();
        const QString expected = number.isEmpty() ? TNAPIConfigGetManager::defaultHotLine() : number;
        // The refresh is only awaited here, so the function waits until the manager reports the
        // expected value. Example: setHotLine("") waits for defaultHotLine(), and
        // setHotLine("400-100-2000") waits for that exact text.
        TARN_WAIT_UNTIL(TNAPIConfigGetManager::instance()->configForHotLine() == expected);
    }
    void open()
    {
        screen = new TNAboutViewController;
        stage.push(screen);
    }
    bool select(const QString &cellId)
    {
        // Rows are found by cell id through rowOfCellId, always in section 0. The returned bool
        // says whether selectRow managed the selection.
        return ui::selectRow(screen->tableView(), tk::IndexPath(screen->rowOfCellId(cellId), 0));
    }

    FakeService service;
    Stage stage;
    // A QPointer turns null if the stage deletes the controller, so later checks never follow a
    // freed pointer.
    QPointer<TNAboutViewController> screen;
    QString savedClipboard;
};

} // namespace

TEST_F(About, RowsShowVersionHotlineSiteAndAccount)
{
    open();
    EXPECT_EQ(screen->title(), "关于");
    EXPECT_EQ(screen->cellIdArray(), (QStringList{"TNAboutVersionCell", "TNAboutTelCell", "TNAboutWebSiteCell",
                                                  "TNAboutWeixinCell", "TNHomeSeparatorCell", "TNAboutShareCell"}));
    EXPECT_EQ(screen->cellForClass<TNAboutVersionCell>()->captionLabel()->text(),
              "当前版本: " + fd::DeviceInfo::shortVersion());
    // Guards the check above: with an empty version, the caption would be just the prefix and
    // would still compare equal.
    EXPECT_FALSE(fd::DeviceInfo::shortVersion().isEmpty());
    auto *tel = screen->cellForClass<TNAboutTelCell>();
    EXPECT_EQ(tel->titleLabel()->text(), "服务热线");
    EXPECT_EQ(tel->descLabel()->text(), TNAPIConfigGetManager::instance()->configForHotLine());
    auto *site = screen->cellForClass<TNAboutWebSiteCell>();
    EXPECT_EQ(site->titleLabel()->text(), "官方网站");
    // Nothing sets the site here, so the row must show whatever the setting holds when the screen
    // opens.
    EXPECT_EQ(site->descLabel()->text(), fd::Settings::value("TARN_WEB_SITE_URL"));
    auto *weixin = screen->cellForClass<TNAboutWeixinCell>();
    EXPECT_EQ(weixin->titleLabel()->text(), "微信公众号");
    EXPECT_EQ(weixin->descLabel()->text(), "云驼物流");
    EXPECT_EQ(screen->cellForClass<TNAboutShareCell>()->titleLabel()->text(), "分享给朋友");
    ui::saveShot(&stage.window, "member_about");
}

TEST_F(About, HotlineDialogUsesTheValueOfNowWhileTheRowKeepsItsOwn)
{
    setHotLine("400-100-2000");
    open();
    auto *tel = screen->cellForClass<TNAboutTelCell>();
    EXPECT_EQ(tel->descLabel()->text(), "400-100-2000");
    setHotLine("400-300-4000");
    // The row keeps the number it was built with, even after the configuration changes. The dialog
    // below reads the manager when the row is tapped.
    EXPECT_EQ(tel->descLabel()->text(), "400-100-2000");

    ASSERT_TRUE(select("TNAboutTelCell"));
    tarn::test::settle();
    tk::AlertController *alert = tk::AlertController::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleLabel()->text(), "客服");
    EXPECT_EQ(alert->message(), "400-300-4000");
    ASSERT_TRUE(ui::chooseAlertAction("取消"));
    tarn::test::settle();
    // Choosing the cancel action must open no address at all.
    EXPECT_TRUE(fd::UrlOpener::instance().openedAddresses().isEmpty());

    ASSERT_TRUE(select("TNAboutTelCell"));
    tarn::test::settle();
    ASSERT_TRUE(ui::chooseAlertAction("拨号"));
    tarn::test::settle();
    EXPECT_EQ(fd::UrlOpener::instance().openedAddresses(), QStringList{"tel://4003004000"});
}

TEST_F(About, WebSiteOpensOutsideAndOtherRowsDoNothing)
{
    fd::Settings::set("TARN_WEB_SITE_URL", "https://example.org/tarn");
    open();
    EXPECT_EQ(screen->cellForClass<TNAboutWebSiteCell>()->descLabel()->text(), "https://example.org/tarn");
    for (const QString &cellId : {QStringLiteral("TNAboutVersionCell"), QStringLiteral("TNAboutWeixinCell")}) {
        ASSERT_TRUE(select(cellId));
        tarn::test::settle();
        // Selecting the version or WeChat row pushes nothing, so the about screen stays on top.
        EXPECT_EQ(stage.top(), screen.data());
    }
    EXPECT_TRUE(fd::UrlOpener::instance().openedAddresses().isEmpty());
    ASSERT_TRUE(select("TNAboutWebSiteCell"));
    // No settle is needed here: the site address is expected to be recorded as soon as select
    // returns.
    EXPECT_EQ(fd::UrlOpener::instance().openedAddresses(), QStringList{"https://example.org/tarn"});
}

TEST_F(About, ShareScreenCopiesTheDownloadAddress)
{
    open();
    ASSERT_TRUE(select("TNAboutShareCell"));
    auto *share = ui::waitForScreen<TNShareAppViewController>();
    // waitForScreen gives null if the share screen never appears, so the test stops here rather
    // than dereferencing it.
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->title(), "分享");
    EXPECT_EQ(share->qrImageView()->imageName(), "about_qr.png");
    EXPECT_FALSE(share->qrImageView()->image().isNull());
    EXPECT_EQ(share->descLabel()->text(), "扫描二维码立即下载应用");
    EXPECT_EQ(share->cpButton()->title(), "复制应用下载链接");
    EXPECT_EQ(share->cpButton()->height(), 48);
    // The page's grey, and the picture's centre a quarter of the view's height from its top.
    tarn::test::settle();
    auto *page = qobject_cast<tk::View *>(share->view());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->backgroundColor(), QColor::fromRgb(0xF0F2F5));
    // With a page 800 high, the picture's centre must be at y 200, plus or minus 1.
    EXPECT_NEAR(share->qrImageView()->geometry().center().y(), page->height() / 4, 1);
    EXPECT_NEAR(share->qrImageView()->geometry().center().x(), page->width() / 2, 1);
    // QRect::bottom() is top + height - 1, so the +1 gives the picture's lower edge. The label
    // then starts 20 pixels below it, within 2.
    EXPECT_NEAR(share->descLabel()->geometry().top(), share->qrImageView()->geometry().bottom() + 1 + 20, 2);
    EXPECT_EQ(share->cpButton()->geometry().bottom() + 1, page->height() - 8);
    ui::saveShot(&stage.window, "member_share");
    // A different text is put on the clipboard first, so the check below proves the tap wrote the
    // address.
    fd::Pasteboard::general().setText("something else");
    ASSERT_TRUE(ui::tap(share->cpButton()));
    // Compared with the built-in value, not the current setting.
    EXPECT_EQ(fd::Pasteboard::general().text(), fd::Settings::builtInDefault("TARN_APP_DOWNLOAD_URL"));
    EXPECT_EQ(shown(), "已复制到粘贴板");
    EXPECT_TRUE(showsSuccess());
}

// The QR picture is drawn from the download address's built-in value (tools/pictures reads it from the table of
// settings): the picture table names the setting, not a copy of its value.
TEST(ShareDownloadAddress, ThePictureTableNamesTheSettingItEncodes)
{
    QFile table(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../tools/pictures/pictures.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << qPrintable(table.fileName());
    const QStringList lines = QString::fromUtf8(table.readAll()).split(u'\n');
    const auto qr
        = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith("about_qr.png"); });
    ASSERT_NE(qr, lines.end());
    // Fields are split on runs of blanks. The eighth field (index 7) must be the setting's name
    // with a leading "$". value(7) gives an empty string on a short line, so the check fails
    // instead of crashing.
    EXPECT_EQ(qr->split(u' ', Qt::SkipEmptyParts).value(7), "$TARN_APP_DOWNLOAD_URL");
    EXPECT_TRUE(fd::Settings::builtInDefault("TARN_APP_DOWNLOAD_URL").startsWith("https://"));
}
