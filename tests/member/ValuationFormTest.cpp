// The valuation form against the fake service: the untouched form's body, the star taps and their badges, the
// picture strip titled "发表图片" feeding "photos", the comment as typed, one request for two quick taps, success
// closing the form with "评价成功" and a failure leaving it to be sent again.
#include <gtest/gtest.h>

#include "ValuationTestSupport.h"
#include "member/TNAPIValuationSaveManager.h"
#include "member/TNValuationContentEditCell.h"
#include "member/TNValuationEditViewController.h"
#include "member/TNValuationPhotoUploadCell.h"
#include "member/TNValuationStarCell.h"
#include "member/TNValuationSubmitCell.h"
#include "net/AIFApiProxy.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImagePickerController.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using Kind = tk::MessageOverlay::Kind;

namespace {

// Each test gets a fresh form with a fixed order number; tests push it themselves, after their
// routes are in place.
class ValuationForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        form = new TNValuationEditViewController;
        form->setOrderNo("TN20261201000042");
    }
    void TearDown() override
    {
        // Dismisses any overlay message left behind, so shown() starts empty in the next test.
        tk::MessageOverlay::dismiss();
        valuationtest::closeConnections();
    }
    tk::Button *submitButton() { return form->cellForClass<TNValuationSubmitCell>()->submitButton(); }
    TNValuationItemView *aspect(int i) { return form->starCell()->itemViews().value(i); }
    // The body of the last save as a map; sentStars reads each item's stars in order.
    QVariantMap sent() const { return service.last("valuation/save.do").json.toMap(); }
    QList<int> sentStars() const
    {
        QList<int> stars;
        for (const QVariant &item : sent().value("items").toList())
            stars << item.toMap().value("stars").toInt();
        return stars;
    }

    FakeService service;
    valuationtest::Stage stage;
    TNValuationEditViewController *form = nullptr;
};

} // namespace

TEST_F(ValuationForm, TheUntouchedFormSendsFiveAspectsAtFiveStarsAnEmptyCommentAndNoLevel)
{
    service.on("valuation/save.do", Reply::ok());
    stage.push(form);
    EXPECT_EQ(form->title(), "发表评价");
    EXPECT_EQ(submitButton()->currentTitle(), "发表评价");
    ui::saveShot(&stage.window, "valuation_form");

    ASSERT_TRUE(ui::tap(submitButton()));
    ASSERT_TRUE(service.waitForRequests(1, "valuation/save.do"));
    const tarn::test::RecordedRequest request = service.last("valuation/save.do");
    EXPECT_TRUE(request.contentType().startsWith("application/json"));
    const QVariantMap body = sent();
    // QVariantMap keys come sorted, so this checks that exactly these four keys are present.
    EXPECT_EQ(body.keys(), (QStringList{"content", "items", "orderNo", "photos"})) << "no level, time, name or account";
    EXPECT_EQ(body.value("orderNo"), "TN20261201000042");
    // content is a string even when empty, and photos is an empty list rather than absent.
    EXPECT_EQ(body.value("content").typeId(), QMetaType::QString);
    EXPECT_EQ(body.value("content"), "");
    EXPECT_EQ(body.value("photos").typeId(), QMetaType::QVariantList);
    EXPECT_TRUE(body.value("photos").toList().isEmpty());
    QStringList names;
    for (const QVariant &item : body.value("items").toList()) {
        EXPECT_EQ(item.toMap().keys(), (QStringList{"item", "stars"})) << "no level in an item";
        names << item.toMap().value("item").toString();
    }
    // The five aspects are sent in this fixed order, each at the default five stars.
    EXPECT_EQ(names, (QStringList{"装货服务", "运输时效", "服务态度", "运单反馈", "卸货服务"}));
    EXPECT_EQ(sentStars(), (QList<int>{5, 5, 5, 5, 5}));

    TARN_WAIT_UNTIL(valuationtest::shown(Kind::Success) == "评价成功");
    TARN_WAIT_UNTIL(stage.top() == stage.root);
}

TEST_F(ValuationForm, EachStarTapSetsTheStarsTheSelectedButtonsAndTheBadge)
{
    service.on("valuation/save.do", Reply::ok());
    stage.push(form);
    for (int i = 0; i < 5; ++i) {
        // The default five stars give 好评 with the same colour on every aspect.
        EXPECT_EQ(aspect(i)->levelLabel()->text(), "好评");
        EXPECT_EQ(aspect(i)->levelLabel()->backgroundColor(), QColor(0x63C575));
    }
    // Each case holds the aspect index, the tapped button index, the expected stars (index plus
    // one), the badge and its colour.
    struct Case { int aspect; int star; int stars; QString badge; QColor colour; };
    const QList<Case> cases{
        {2, 2, 3, "中评", QColor(0xFFBB00)}, {2, 0, 1, "差评", QColor(0xEA5451)},
        {2, 1, 2, "差评", QColor(0xEA5451)}, {2, 3, 4, "好评", QColor(0x63C575)},
        {0, 4, 5, "好评", QColor(0x63C575)}, {0, 0, 1, "差评", QColor(0xEA5451)},
        {4, 2, 3, "中评", QColor(0xFFBB00)},
    };
    for (const Case &c : cases) {
        TNValuationItemView *view = aspect(c.aspect);
        ASSERT_TRUE(ui::tap(view->startButtons().value(c.star)));
        EXPECT_EQ(view->item()->stars(), c.stars) << c.aspect << "/" << c.star;
        EXPECT_EQ(view->levelLabel()->text(), c.badge) << c.aspect << "/" << c.star;
        EXPECT_EQ(view->levelLabel()->backgroundColor(), c.colour) << c.aspect << "/" << c.star;
        // A button counts as selected when its tag is below the star count; tapping index 2
        // selects tags 0 to 2.
        for (tk::Button *star : view->startButtons())
            EXPECT_EQ(star->isSelected(), star->tag() < c.stars)
                << c.aspect << "/" << c.star << " star " << star->tag();
    }
    ASSERT_TRUE(ui::tap(submitButton()));
    ASSERT_TRUE(service.waitForRequests(1, "valuation/save.do"));
    // Last taps win: aspect 0 ends at 1, aspect 2 at 4 and aspect 4 at 3, while the untouched
    // aspects stay at 5.
    EXPECT_EQ(sentStars(), (QList<int>{1, 5, 4, 5, 3}));
}

TEST_F(ValuationForm, PicturesOfTheStripAndACommentOfBlanksAreSentAsTheyStand)
{
    // The upload answers with a source_path, and that path is what must appear in photos.
    service.on("upload.do", Reply::ok(QVariantMap{{"source_path", "http://127.0.0.1/files/upload/a.jpg"}}));
    service.on("valuation/save.do", Reply::ok());
    stage.push(form);
    TNValuationPhotoUploadCell *strip = form->photoUploadCell();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->titleLabel()->text(), "发表图片");
    ASSERT_TRUE(ui::tap(strip->addButton()));
    tarn::test::settle();
    ASSERT_TRUE(ui::chooseAlertAction("相册"));
    auto *picker = ui::waitForScreen<tk::ImagePickerController>();
    ASSERT_NE(picker, nullptr);
    picker->pickImage(valuationtest::picture(300, 200));
    TARN_WAIT_UNTIL(strip->photos()->size() == 1);

    tk::TextView *comment = form->contentEditCell()->textView();
    EXPECT_EQ(form->contentEditCell()->titleLabel()->text(), "评价内容");
    EXPECT_EQ(comment->height(), 100);
    EXPECT_EQ(comment->borderWidth(), 1) << "a box to write in";
    // A comment of three blanks is sent untrimmed, exactly as typed.
    comment->setText("   ");
    ASSERT_TRUE(ui::tap(submitButton()));
    ASSERT_TRUE(service.waitForRequests(1, "valuation/save.do"));
    EXPECT_EQ(sent().value("photos").toList(), QVariantList{"http://127.0.0.1/files/upload/a.jpg"});
    EXPECT_EQ(sent().value("content"), "   ");
}

TEST_F(ValuationForm, TwoQuickTapsSendOneRequestAndAFailureLeavesTheFormToBeSentAgain)
{
    Reply slow = Reply::envelope("QZ10001", "该运单已评价");
    // hang keeps the first save unanswered, so the second tap lands while it is running.
    slow.hang = true;
    service.on("valuation/save.do", slow);
    stage.push(form);
    ASSERT_TRUE(ui::tap(aspect(1)->startButtons().value(1)));
    ASSERT_TRUE(ui::tap(submitButton()));
    ASSERT_TRUE(ui::tap(submitButton()));
    // Only one request is pending at the proxy after the two taps.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 1) << "the second tap sent nothing";
    ASSERT_TRUE(service.waitForRequests(1, "valuation/save.do"));

    // The running request is given up; a refused answer then leaves everything as it stood.
    form->valuationSaveManager()->cancelAllRequests();
    service.on("valuation/save.do", Reply::envelope("QZ10001", "该运单已评价"));
    ASSERT_TRUE(ui::tap(submitButton()));
    ASSERT_TRUE(service.waitForRequests(2, "valuation/save.do"));
    TARN_WAIT_UNTIL(!form->valuationSaveManager()->isLoading());
    // The refused answer keeps the form on top with no message of either kind, and the resend
    // carries the tapped 2 stars for the second aspect.
    EXPECT_EQ(stage.top(), form);
    EXPECT_EQ(valuationtest::shown(Kind::Error), "");
    EXPECT_EQ(valuationtest::shown(Kind::Success), "");
    EXPECT_EQ(sentStars(), (QList<int>{5, 2, 5, 5, 5}));
    service.on("valuation/save.do", Reply::ok());
    ASSERT_TRUE(ui::tap(submitButton()));
    TARN_WAIT_UNTIL(stage.top() == stage.root);
    // Three saves in all: the cancelled one, the refused one and the accepted one.
    EXPECT_EQ(service.count("valuation/save.do"), 3);
}
