// The home's reformer and manager over real HTTP, and its rows on their own: the hot-line strip's pages and
// titles, the older two-card row, a press on each part of a card, the search field under the keyboard manager's
// probe.
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "LinesTestSupport.h"
#include "lines/TNAPIHomeManager.h"
#include "lines/TNHomeHotLineCell.h"
#include "lines/TNHomeHotLineItemCell.h"
#include "lines/TNHomeHotLineListCell.h"
#include "lines/TNHomeIntroCell.h"
#include "lines/TNHomeNewsCell.h"
#include "lines/TNHomeReformer.h"
#include "lines/TNHomeShortcutCell.h"
#include "model/TNJsonDocument.h"
#include "lines/TNHomeSearchView.h"
#include "net/AIFApiProxy.h"
#include "net/TNCalls.h"
#include "platform/ui/KeyboardManager.h"

using linestest::fixtureJson;
using linestest::fixtureReply;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;
using tk::IndexPath;
namespace ui = tarn::test::ui;

namespace {

// Endpoint path that the manager test registers its reply under and reads the recorded request by.
const QString kHome = QStringLiteral("index/home.do");

// hotLines builds count hot lines by cycling through the fixture's raw lineVos, entry i mod its
// size, so a count beyond the fixture repeats entries; a count of 0 gives an empty list.
QList<std::shared_ptr<TNLineVo>> hotLines(int count)
{
    QList<std::shared_ptr<TNLineVo>> out;
    const QVariantList all = fixtureJson("index/home.do.json").toMap().value("data").toMap().value("lineVos").toList();
    for (int i = 0; i < count; ++i)
        out.append(TNLineVo::initWithDictionary(all.at(i % all.size())));
    return out;
}

// Picked collects the lines handed by taps on hot lines and counts taps on the search field.
class Picked : public QObject, public TNHomeHotLineCellDelegate, public TNHomeSearchViewDelegate
{
public:
    void didTouchUpHotLine(const std::shared_ptr<TNLineVo> &lineVo) override { lines.append(lineVo); }
    void didTouchUpSearchTextField() override { ++searches; }
    QList<std::shared_ptr<TNLineVo>> lines;
    int searches = 0;
};

} // namespace

TEST(HomeReformer, ReadsHotLinesAndPicturesAndPassesOverWhatIsNoLine)
{
    TNHomeReformer reformer;
    const QVariantMap full = reformer.reformData(nullptr, fixtureJson("index/home.do.json")).toMap();
    const QVariantList lineVos = full.value("lineVos").toList();
    // The reformer yields four hot lines and two banner entries from the fixture, and reformJson
    // over the parsed text must agree.
    ASSERT_EQ(lineVos.size(), 4);
    const auto first = lineVos.first().value<std::shared_ptr<TNLineVo>>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->line()->startCity(), "武汉市");
    EXPECT_EQ(full.value("adList").toList().size(), 2);
    const auto parsed = TNJsonDocument::parse(linestest::fixture("index/home.do.json"));
    ASSERT_TRUE(parsed);
    const QVariantMap fromJson = reformer.reformJson(nullptr, parsed->root()).toMap();
    ASSERT_EQ(fromJson.value("lineVos").toList().size(), 4);
    EXPECT_EQ(fromJson.value("lineVos").toList().first().value<std::shared_ptr<TNLineVo>>()->line()->startCity(), "武汉市");
    EXPECT_EQ(fromJson.value("adList"), full.value("adList"));

    struct Case
    {
        const char *name;
        QVariant answer;
        QStringList keys;
        int lines;
    };
    // Keys appear only for what data holds: lineVos when it is a list, and adList in whatever form
    // it came. For the stray elements, only one of the three becomes a line.
    const QList<Case> cases{
        {"no data", QVariantMap{{"status", "QZ00000"}}, {}, 0},
        {"null data", QVariantMap{{"data", QVariant::fromValue(nullptr)}}, {}, 0},
        {"data a list", QVariantMap{{"data", QVariantList{1}}}, {}, 0},
        {"no adList", QVariantMap{{"data", QVariantMap{{"lineVos", QVariantList{}}}}}, {"lineVos"}, 0},
        {"adList kept as it came", QVariantMap{{"data", QVariantMap{{"adList", "x"}}}}, {"adList"}, 0},
        {"lineVos of the wrong kind", QVariantMap{{"data", QVariantMap{{"lineVos", "x"}}}}, {}, 0},
        {"stray elements",
         QVariantMap{{"data", QVariantMap{{"lineVos", QVariantList{7, QVariantMap{{"offers", 3}}, QVariantMap{}}}}}},
         {"lineVos"},
         1},
        {"not a dictionary", QVariant(QStringLiteral("oops")), {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap result = reformer.reformData(nullptr, c.answer).toMap();
        // The key lists are compared exactly; QVariantMap keys come back sorted.
        EXPECT_EQ(result.keys(), c.keys);
        EXPECT_EQ(result.value("lineVos").toList().size(), c.lines);
        for (const QVariant &item : result.value("lineVos").toList())
            EXPECT_NE(item.value<std::shared_ptr<TNLineVo>>(), nullptr);
        // Read straight from the parsed answer: the same keys, lines and pictures.
        if (const auto parsed = TNJsonDocument::parse(QJsonDocument::fromVariant(c.answer).toJson())) {
            const QVariantMap fromJson = reformer.reformJson(nullptr, parsed->root()).toMap();
            EXPECT_EQ(fromJson.keys(), c.keys);
            EXPECT_EQ(fromJson.value("lineVos").toList().size(), c.lines);
            EXPECT_EQ(fromJson.value("adList"), result.value("adList"));
        }
    }
    // Case 4 keeps adList as the bare string it came as.
    EXPECT_EQ(reformer.reformData(nullptr, cases.at(4).answer).toMap().value("adList"), QVariant("x"));
}

// The gate holds both answers until the second load has replaced the first. Only the second may
// succeed, and its request must be an empty-form POST.
TEST(HomeManager, SendsAnEmptyFormPostAndANewLoadReplacesTheRunningOne)
{
    FakeService service;
    linestest::useService(service.baseUrl());
    linestest::CloseConnections closeConnections;
    Gate gate; // the answers wait until the second load has replaced the first
    Reply slow = fixtureReply("index/home.do.json");
    slow.gate = gate.handle();
    service.on(kHome, slow);
    int successes = 0;
    {
        TNCalls calls;
        TNCalls::Hooks hooks;
        hooks.success = [&](RTAPIBaseManager *) { ++successes; };
        auto home = calls.make<TNAPIHomeManager>(std::move(hooks));
        EXPECT_EQ(home->methodName(), "index/home.do");
        EXPECT_EQ(home->serviceType(), "TNServiceTarn");
        EXPECT_EQ(home->requestType(), RTAPIManagerRequestTypePOST);
        EXPECT_FALSE(home->shouldCache());
        // Through the base, as a pull-down would.
        std::shared_ptr<RTAPIBaseManager> base = home;
        const qint64 first = base->loadData();
        EXPECT_NE(first, 0);
        const qint64 second = base->loadData();
        EXPECT_NE(second, 0);
        EXPECT_NE(second, first);
        // Only the second id is still listed, so starting it cancelled the first.
        EXPECT_EQ(base->requestIdList(), QList<qint64>{second});
        gate.open();
        TARN_WAIT_UNTIL(successes == 1);
        // The cancelled request's answer has been sent too, and the loop has run.
        TARN_WAIT_UNTIL(service.answered() == service.count());
        tarn::test::settle();
        // Even after the cancelled request's answer arrived and the loop ran, the success count is
        // still one.
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(service.last(kHome).method, "POST");
        EXPECT_TRUE(service.last(kHome).form.isEmpty());
    }
    // Checked after the block ends, once calls and its manager are gone.
    EXPECT_EQ(AIFApiProxy::sharedInstance()->pendingCount(), 0);
}

TEST(HomeRows, StripPagesTwoCardsTitlesOnlyTheFirstAndHandsTheTappedLine)
{
    struct Case
    {
        int lines;
        int pages;
    };
    // Each case pairs a number of hot lines with the number of pages expected, two cards to a
    // 375-pixel page, so 5 lines need 3 pages.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{4, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.lines);
        Picked picked;
        TNHomeHotLineListCell strip;
        strip.resize(375, TNHomeHotLineListCell::kHeight);
        strip.setDelegate(&picked);
        strip.show();
        strip.setHotLineVos(hotLines(c.lines));
        tarn::test::settle();
        tk::CollectionView *collection = strip.collectionView();
        EXPECT_EQ(collection->height(), 90);
        EXPECT_EQ(collection->backgroundColor(), QColor(0xF0, 0xF2, 0xF5));
        EXPECT_TRUE(collection->isPagingEnabled());
        EXPECT_EQ(collection->numberOfItemsInSection(0), c.lines);
        // Counts 375-pixel pages in the content width, rounding a partly filled page up.
        EXPECT_EQ((collection->contentSize().width() + 374) / 375, c.pages);
        if (c.lines == 0)
            continue;
        auto *first = qobject_cast<TNHomeHotLineItemCell *>(collection->cellForItem(IndexPath(0, 0)));
        ASSERT_NE(first, nullptr);
        // Only the first card carries a title; the fourth shows a single space.
        EXPECT_EQ(first->hotLineView()->titleLabel()->text(), "特价线路");
        EXPECT_EQ(first->geometry().left(), 0); // the left half
        // The first card fills the left half, 187 within 1 of 375 / 2.
        EXPECT_LE(std::abs(first->width() - 187), 1);
        EXPECT_EQ(first->separateLineView()->property("declaredWidth").toReal(), 0.5);
        if (c.lines < 4)
            continue;
        // The right card of the second page is the fourth hot line.
        collection->scrollToItem(IndexPath(3, 0), tk::CollectionView::ScrollPosition::Right, false);
        tarn::test::settle();
        auto *fourth = qobject_cast<TNHomeHotLineItemCell *>(collection->cellForItem(IndexPath(3, 0)));
        ASSERT_NE(fourth, nullptr);
        EXPECT_EQ(fourth->hotLineView()->titleLabel()->text(), " ");
        ASSERT_TRUE(ui::tap(fourth));
        ASSERT_EQ(picked.lines.size(), 1);
        // The delegate gets the very shared object that the strip holds at index 3.
        EXPECT_EQ(picked.lines.first(), strip.hotLineVos().at(3));
    }
}

TEST(HomeRows, OlderTwoCardRowShowsTheFirstTwoOrTheFirstTwice)
{
    Picked picked;
    TNHomeHotLineCell row;
    row.resize(375, 90);
    row.setDelegate(&picked);
    row.show();
    row.setHotLineVos(hotLines(1));
    tarn::test::settle();
    // With one line, both cards show it. The right card's title is two spaces, not the strip's
    // one.
    EXPECT_EQ(row.leftView()->titleLabel()->text(), "特价线路");
    EXPECT_EQ(row.rightView()->titleLabel()->text(), "  ");
    EXPECT_EQ(row.rightView()->lineVo(), row.leftView()->lineVo());
    // The right card's tag 1 lies outside a one-line list: nothing is handed.
    ASSERT_TRUE(ui::tap(row.rightView()));
    EXPECT_TRUE(picked.lines.isEmpty());
    // With two lines the right card's tag falls in range, so it hands the second line.
    row.setHotLineVos(hotLines(2));
    ASSERT_TRUE(ui::tap(row.rightView()));
    ASSERT_EQ(picked.lines.size(), 1);
    EXPECT_EQ(picked.lines.first()->line()->startCity(), "长沙市");
}

TEST(HomeRows, APressAnywhereOnACardHandsItsLinePriceLinesIncluded)
{
    Picked picked;
    TNHomeHotLineListCell strip;
    strip.resize(375, TNHomeHotLineListCell::kHeight);
    strip.setDelegate(&picked);
    strip.show();
    // The fourth hot line has both price lines.
    strip.setHotLineVos(hotLines(4));
    TNHomeHotLineCell older;
    older.resize(375, 90);
    older.setDelegate(&picked);
    older.show();
    // mid(2) keeps the third and fourth hot lines, so the older row's right card carries the same
    // line as the strip's card at index 3.
    older.setHotLineVos(hotLines(4).mid(2));
    tarn::test::settle();
    strip.collectionView()->scrollToItem(IndexPath(3, 0), tk::CollectionView::ScrollPosition::Right, false);
    tarn::test::settle();
    auto *second = qobject_cast<TNHomeHotLineItemCell *>(strip.collectionView()->cellForItem(IndexPath(3, 0)));
    ASSERT_NE(second, nullptr);
    struct Card
    {
        const char *name;
        TNHomeHotLineView *view;
        std::shared_ptr<TNLineVo> line;
    };
    for (const Card &card : {Card{"strip", second->hotLineView(), strip.hotLineVos().at(3)},
                             Card{"older row", older.rightView(), older.hotLineVos().at(1)}}) {
        TNHomeHotLineView *view = card.view;
        ASSERT_FALSE(view->heavyPriceLabel()->plainText().isEmpty()) << card.name;
        ASSERT_FALSE(view->lightPriceLabel()->plainText().isEmpty()) << card.name;
        // Each part pressed at its middle, as the card: the picture lets the mouse through to it.
        for (QWidget *part : {static_cast<QWidget *>(view->titleLabel()), static_cast<QWidget *>(view->addressLabel()),
                              static_cast<QWidget *>(view->heavyPriceLabel()),
                              static_cast<QWidget *>(view->lightPriceLabel()),
                              static_cast<QWidget *>(view->lineImageView())}) {
            SCOPED_TRACE(std::string(card.name) + " " + part->objectName().toStdString());
            // The list is cleared before every press, so each part must hand exactly one line by
            // itself.
            picked.lines.clear();
            // The part's centre is mapped into the card's coordinates and the press is delivered
            // to the card view.
            ASSERT_TRUE(ui::tapAt(view, part->mapTo(view, part->rect().center())));
            tarn::test::settle();
            ASSERT_EQ(picked.lines.size(), 1);
            EXPECT_EQ(picked.lines.first(), card.line);
        }
    }
}

TEST(HomeRows, SearchFieldRelaysTapsButNotTheKeyboardManagersProbe)
{
    Picked picked;
    QWidget window;
    // A phone's window: the keyboard's area covers its bottom, not the fields.
    window.resize(375, 667);
    // The other field sits above the intro in a vertical layout, so the keyboard manager has a
    // field to start its search from.
    auto *layout = new QVBoxLayout(&window);
    auto *other = new tk::TextField(&window);
    other->setObjectName("otherField");
    layout->addWidget(other);
    auto *intro = new TNHomeIntroCell;
    intro->setParent(&window);
    layout->addWidget(intro);
    intro->setDelegate(&picked);
    window.show();
    tarn::test::settle();
    EXPECT_EQ(intro->carousel()->height(), 189);
    EXPECT_EQ(intro->searchView()->height(), 36);
    EXPECT_EQ(intro->searchView()->geometry().left(), 16);
    EXPECT_EQ(intro->searchView()->geometry().top(), 8);

    // Tapping the other field makes it the first responder, which is where the next-field lookup
    // begins.
    ASSERT_TRUE(ui::tap(other));
    ASSERT_TRUE(other->isFirstResponder());
    // Asking for the next field probes the search field: nothing is opened.
    EXPECT_EQ(tk::KeyboardManager::shared()->nextField(), nullptr);
    EXPECT_EQ(picked.searches, 0);

    // A tap is relayed once to the delegate, but the field does not take focus.
    ASSERT_TRUE(ui::tap(intro->searchView()->textField()));
    EXPECT_EQ(picked.searches, 1);
    EXPECT_FALSE(intro->searchView()->textField()->isFirstResponder());
    // A banner tap opens nothing.
    intro->didSelectItemAtIndex(intro->carousel(), 0);
    EXPECT_EQ(picked.searches, 1);

    // The unused picture view is made only when read, once, hidden, with the placeholder picture.
    EXPECT_TRUE(intro->contentView()->findChildren<tk::ImageView *>(Qt::FindDirectChildrenOnly).isEmpty());
    // The first read creates the view, and the second read returns the same one.
    tk::ImageView *unused = intro->introImageView();
    ASSERT_NE(unused, nullptr);
    EXPECT_EQ(intro->introImageView(), unused);
    EXPECT_TRUE(unused->isHidden());
    EXPECT_EQ(unused->image().name(), "01.jpg");
}

TEST(HomeRows, ShortcutRowHasFourTilesInOrderThatOpenNothing)
{
    TNHomeShortcutCell row;
    row.resize(375, 80);
    row.show();
    tarn::test::settle();
    QStringList titles;
    for (TNShortcutView *tile : {row.makeOrderView(), row.orderTrackView(), row.oneServiceView(), row.authView()})
        titles << tile->title();
    EXPECT_EQ(titles, (QStringList{"快捷下单", "运单跟踪", "一键客服", "认证"}));
    EXPECT_LT(row.makeOrderView()->x(), row.orderTrackView()->x());
    // Each tile is a quarter of the row, 375 / 4 = 93 in integer division, within 1.
    EXPECT_LE(std::abs(row.makeOrderView()->width() - 375 / 4), 1);
    EXPECT_EQ(row.makeOrderView()->shortcutViewDelegate(), &row);
    // A tap only writes a console line naming the tile.
    static QStringList logged;
    logged.clear();
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        logged << text;
    });
    const bool tapped = ui::tap(row.authView());
    // The previous handler is restored before asserting, so that a failure cannot leave the
    // capturing handler installed.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(logged.contains("shortcut 认证")) << logged.join('|').toStdString();
}
