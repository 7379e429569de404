// The valuation detail: read-only stars whose badges follow the stars, views beyond the given items keeping their
// defaults, stars outside 1 to 5 shown as five without changing the valuation, name, time and trimmed comment,
// the picture strip and the preview of the tapped picture; nothing is sent but the pictures' loads.
#include <gtest/gtest.h>

#include <QBuffer>

#include "ValuationTestSupport.h"
#include "member/TNValuationContentCell.h"
#include "member/TNValuationDetailViewController.h"
#include "member/TNValuationStarCell.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"
#include "ui/TNPreviewController.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// Each test's fake service serves one PNG at p/photo.png, and picture loads succeed whatever tag
// url() appends as the query.
class ValuationDetail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        // The picture is encoded to PNG bytes in memory, 120 by 90 pixels, and served with an
        // image/png type.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        valuationtest::picture(120, 90).save(&buffer, "PNG");
        service.on("p/photo.png", Reply::text(png, 200, "image/png"));
    }
    void TearDown() override { valuationtest::closeConnections(); }
    void open(const QVariantMap &valuation)
    {
        // The parsed valuation is kept in shown so tests can check afterwards that the view left
        // its items alone; an ASSERT here returns only from open, not from the test.
        shown = TNOrderValuation::initWithDictionary(valuation);
        ASSERT_NE(shown, nullptr);
        detail = new TNValuationDetailViewController;
        detail->setValuation(shown);
        stage.push(detail);
    }
    // QList::value gives null past the end instead of failing.
    TNValuationItemView *aspect(int i) { return detail->cellForClass<TNValuationStarCell>()->itemViews().value(i); }
    TNValuationContentCell *content() { return detail->cellForClass<TNValuationContentCell>(); }
    // Counts the selected star buttons of one aspect; stars 3 leaves 3 of the 5 buttons selected.
    int selectedStars(int i)
    {
        int n = 0;
        for (tk::Button *star : aspect(i)->startButtons())
            n += star->isSelected() ? 1 : 0;
        return n;
    }
    // Each tag makes a distinct URL for the same served picture.
    QString url(const QString &tag) const { return service.baseUrl() + "/p/photo.png?" + tag; }

    FakeService service;
    valuationtest::Stage stage;
    std::shared_ptr<TNOrderValuation> shown;
    TNValuationDetailViewController *detail = nullptr;
};

} // namespace

TEST_F(ValuationDetail, BadgesFollowTheStarsNotTheLevelAndTapsChangeNothing)
{
    open(valuationtest::valuation({3, 5, 1, 4, 2}, "GOOD"));
    EXPECT_EQ(detail->title(), "查看评价");
    // The badges follow the stars: 1 and 2 give 差评, 3 gives 中评, and 4 and 5 give 好评. The level
    // passed as GOOD plays no part.
    const QStringList badges{"中评", "好评", "差评", "好评", "差评"};
    const QList<int> stars{3, 5, 1, 4, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(aspect(i)->levelLabel()->text(), badges[i]) << i;
        EXPECT_EQ(selectedStars(i), stars[i]) << i;
        EXPECT_TRUE(aspect(i)->isReadOnly());
    }
    EXPECT_EQ(aspect(0)->nameLabel()->text(), "装货服务");
    // Taps on read-only stars, the fifth of aspect 0 and the fourth of aspect 2, change neither
    // the count nor the badge.
    ASSERT_TRUE(ui::tap(aspect(0)->startButtons().value(4)));
    ASSERT_TRUE(ui::tap(aspect(2)->startButtons().value(3)));
    EXPECT_EQ(selectedStars(0), 3);
    EXPECT_EQ(selectedStars(2), 1);
    EXPECT_EQ(aspect(2)->levelLabel()->text(), "差评");
    // count() without a path totals every request, and a valuation without pictures sends none.
    EXPECT_EQ(service.count(), 0) << "no request";
}

TEST_F(ValuationDetail, ItemsBeyondTheGivenOnesKeepTheirDefaultsAndStayTappable)
{
    QVariantMap valuation = valuationtest::valuation({2, 4, 3});
    open(valuation);
    EXPECT_EQ(selectedStars(0), 2);
    EXPECT_EQ(selectedStars(2), 3);
    // Only three items are given, so views 3 and 4 show their default names and five stars and
    // stay editable.
    EXPECT_EQ(aspect(3)->nameLabel()->text(), "运单反馈");
    EXPECT_EQ(aspect(4)->nameLabel()->text(), "卸货服务");
    EXPECT_EQ(selectedStars(3), 5);
    EXPECT_FALSE(aspect(4)->isReadOnly());
    // Tapping the second star of view 4 gives 2 stars and 差评, yet the valuation keeps its three
    // items.
    ASSERT_TRUE(ui::tap(aspect(4)->startButtons().value(1)));
    EXPECT_EQ(selectedStars(4), 2);
    EXPECT_EQ(aspect(4)->levelLabel()->text(), "差评");
    EXPECT_EQ(shown->items()->size(), 3) << "the valuation is not changed by a default view";
}

TEST_F(ValuationDetail, StarsOutsideOneToFiveShowAsFiveAndTheValuationKeepsThem)
{
    open(valuationtest::valuation({0, 7, -1, 5, 1}));
    // Stars of 0, 7 and -1 all show five stars with 好评, while 1 shows one star; the items keep
    // their raw values.
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(selectedStars(i), 5) << i;
        EXPECT_EQ(aspect(i)->levelLabel()->text(), "好评") << i;
    }
    EXPECT_EQ(selectedStars(4), 1);
    const QList<std::shared_ptr<TNValuationItem>> items = *shown->items();
    EXPECT_EQ(items[0]->stars(), 0);
    EXPECT_EQ(items[1]->stars(), 7);
    EXPECT_EQ(items[2]->stars(), -1);
}

TEST_F(ValuationDetail, NameTimeTrimmedCommentAndAStripOfEightyPoints)
{
    struct Case { const char *what; QVariantMap valuation; QString time; QString comment; };
    QVariantMap bare = valuationtest::valuation({5, 5, 5, 5, 5});
    // The bare case has no time and no pictures, and its comment is only blanks and a newline,
    // which is expected to show as an empty label.
    bare.remove("createTime");
    bare.insert("content", " \n  ");
    bare.remove("photos");
    const QList<Case> cases{
        {"complete", valuationtest::valuation({5, 5, 5, 5, 5}), "2026-12-01 09:30:05", "货物完好, 司机准时"},
        {"no time, blank comment, no pictures", bare, "", ""},
    };
    for (const Case &c : cases) {
        open(c.valuation);
        TNValuationContentCell *cell = content();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameLabel()->text(), "张演示") << c.what;
        EXPECT_EQ(cell->createTimeLabel()->text(), c.time) << c.what;
        EXPECT_EQ(cell->contentLabel()->text(), c.comment) << c.what;
        // The strip keeps its 80-point height even with no pictures.
        EXPECT_EQ(cell->scrollView()->height(), 80) << c.what;
        EXPECT_TRUE(cell->photoViews().isEmpty()) << c.what;
        // Popping and settling between cases lets the first detail go before the next open
        // replaces detail.
        stage.navigation->popViewController(false);
        tarn::test::settle();
    }
}

TEST_F(ValuationDetail, TappingTheSecondOfThreeThumbnailsOpensThePreviewOfTheSecondPicture)
{
    open(valuationtest::valuation({4, 4, 4, 4, 4}, "GOOD", {url("a"), url("b"), url("c")}));
    TNValuationContentCell *cell = content();
    const QList<tk::ImageView *> thumbnails = cell->photoViews();
    ASSERT_EQ(thumbnails.size(), 3);
    // Each thumbnail's tag is its index, so the second has tag 1.
    EXPECT_EQ(thumbnails[1]->tag(), 1);
    EXPECT_EQ(thumbnails[1]->size(), QSize(TNValuationContentCell::kThumbnail, TNValuationContentCell::kThumbnail));
    // Waits for the last picture to load before the screenshot.
    TARN_WAIT_UNTIL(!thumbnails[2]->image().isNull());
    ui::saveShot(&stage.window, "valuation_detail");

    ASSERT_TRUE(ui::tap(thumbnails[1]));
    auto *preview = ui::waitForScreen<TNPreviewController>();
    ASSERT_NE(preview, nullptr);
    // The preview gets the second URL; the list and save endpoints are never called.
    EXPECT_EQ(preview->fileUrl(), url("b"));
    EXPECT_EQ(service.count("valuation/list.do") + service.count("valuation/save.do"), 0);
}
