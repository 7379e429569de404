// The sender and receiver rows of the first order step: filled and placeholder states, the phone's fallback to the
// company telephone, the texts and tags of each role, and what each button hands the step.
#include <gtest/gtest.h>

#include "OrderingTestSupport.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using ordertest::contact;

namespace {

// Recorder stands in for the row's delegate and logs, in call order, the tag of each tapped
// button; for the select button it also keeps the contact pointer the row hands over, so a test
// can compare it by identity with the one it set on the cell.
struct Recorder : public QObject, public TNCargoContactInfoViewDelegate
{
    void didTouchUpAddButton(tk::Button *button) override { adds.append(button->tag()); }
    void didTouchUpManagerButton(tk::Button *button, const std::shared_ptr<TNContactInfo> &c) override
    {
        selects.append(button->tag());
        handed.append(c);
    }
    // Tags of add-button taps; the add callback carries no contact, so nothing goes into handed
    // for these.
    QList<int> adds;
    QList<int> selects;
    QList<std::shared_ptr<TNContactInfo>> handed;
};

// A cell shown in a window of the phone's width.
template <class Cell>
struct Shown
{
    // The window is declared before the cell pointer, so it already exists when the constructor
    // parents the cell to it.
    tk::Window window;
    Cell *cell = new Cell;
    Shown()
    {
        cell->setParent(&window);
        // The cell gets the height it asks for at 375 points, the same width every test here
        // measures rows at, so it starts at the size a table would give it.
        cell->setGeometry(0, 0, 375, cell->preferredHeight(375));
        // The window is made visible before any test reads isVisible or geometry, so those checks
        // see a shown row.
        window.makeKeyAndVisible();
        tarn::test::settle();
    }
};

} // namespace

// A null QString phone falls back to the company telephone, while an empty but non-null phone is
// shown as it is; the three cases tell these apart.
TEST(ContactRows, PhoneShowsTheCompanyTelephoneOnlyWhenThePhoneIsMissing)
{
    struct Case { QString phone; QString tel; QString shown; };
    const QList<Case> cases{
        {QString(), "021-62345678", "021-62345678"}, // no phone: the company telephone
        {"", "021-62345678", ""},                     // an empty but present phone is shown, empty
        {"13812345678", "021-62345678", "13812345678"},
    };
    for (const Case &c : cases) {
        // A fresh view for each case, so text left by an earlier case cannot make a check pass.
        TNCargoSenderContactInfoView view;
        auto person = contact("王建国", "上海市", "上海市");
        person->setPhone(c.phone);
        person->setTel(c.tel);
        view.setContactInfo(person);
        EXPECT_EQ(view.phoneView()->detail(), c.shown) << c.tel.toStdString();
    }
}

TEST(ContactRows, ContactFillsThePairsAndNilShowsThePlaceholderOverTheOldTexts)
{
    Shown<TNCargoSenderContactInfoCell> shown;
    TNCargoSenderContactInfoView *view = shown.cell->contactInfoView();
    // The block starts at the 160-point height that the later test compares against
    // kMinimumHeight.
    EXPECT_EQ(view->height(), 160);
    // Empty at first: the order has no sender yet.
    shown.cell->setContactInfo(nullptr);
    EXPECT_TRUE(view->emptyView()->isVisible());

    auto person = contact("王建国", "上海市", "上海市");
    person->setCompany("申通纺织");
    shown.cell->setContactInfo(person);
    EXPECT_FALSE(view->emptyView()->isVisible());
    EXPECT_EQ(view->nameView()->detail(), "王建国");
    EXPECT_EQ(view->companyView()->detail(), "申通纺织");
    // The expected text shows province and city run together, then a space and the street address
    // the contact helper filled in.
    EXPECT_EQ(view->addressView()->detail(), "上海市上海市 人民路 1 号");
    ui::saveShot(&shown.window, "order_sender_row");

    // Clearing the contact only raises the placeholder; the pairs keep their last texts underneath
    // it.
    shown.cell->setContactInfo(nullptr);
    EXPECT_TRUE(view->emptyView()->isVisible());
    EXPECT_EQ(view->nameView()->detail(), "王建国") << "the old texts stay under the placeholder";

    // A contact with nothing set still hides the placeholder; the address is the format's blank.
    shown.cell->setContactInfo(std::make_shared<TNContactInfo>());
    EXPECT_FALSE(view->emptyView()->isVisible());
    EXPECT_EQ(view->nameView()->detail(), "");
    EXPECT_EQ(view->addressView()->detail(), " ");
}

// No window is needed here: only the fixed texts, tags and title style that each role's view sets
// up are read.
TEST(ContactRows, EachRoleHasItsTextsAndTags)
{
    TNCargoSenderContactInfoView sender;
    TNCargoReceiverContactInfoView receiver;
    EXPECT_EQ(sender.titleLabel()->text(), "发货信息");
    EXPECT_EQ(receiver.titleLabel()->text(), "收货信息");
    EXPECT_EQ(QStringList({sender.nameView()->title(), sender.phoneView()->title(), sender.companyView()->title(),
                           sender.addressView()->title()}),
              QStringList({"发货人", "联系电话", "发货公司", "发货地址"}));
    EXPECT_EQ(QStringList({receiver.nameView()->title(), receiver.phoneView()->title(),
                           receiver.companyView()->title(), receiver.addressView()->title()}),
              QStringList({"收货人", "联系电话", "收货公司", "收货地址"}));
    EXPECT_EQ(sender.emptyView()->titleLabel()->text(), "发货信息");
    // The two roles differ in the placeholder's heading: the sender's repeats the block title, the
    // receiver's is empty.
    EXPECT_EQ(receiver.emptyView()->titleLabel()->text(), "") << "the receiver's placeholder has no heading";
    EXPECT_EQ(sender.emptyView()->addLabel()->text(), "请添加发货信息");
    EXPECT_EQ(receiver.emptyView()->addLabel()->text(), "请添加收货信息");
    // The sender's buttons carry tag 1 and the receiver's tag 2, on both the select and the add
    // button, so one delegate can tell which role a tap came from.
    EXPECT_EQ(sender.selectButton()->tag(), 1);
    EXPECT_EQ(sender.emptyView()->addButton()->tag(), 1);
    EXPECT_EQ(receiver.selectButton()->tag(), 2);
    EXPECT_EQ(receiver.emptyView()->addButton()->tag(), 2);
    EXPECT_EQ(sender.titleLabel()->textColor(), QColor(0x0091FF));
    EXPECT_TRUE(sender.titleLabel()->font().bold());
}

TEST(ContactRows, SelectButtonHandsTheRowsContactAndAddButtonOnlyTheButton)
{
    Recorder recorder;
    Shown<TNCargoReceiverContactInfoCell> shown;
    // The delegate is set before any tap, and the row is cleared first so the add button is the
    // one on screen.
    shown.cell->setDelegate(&recorder);
    shown.cell->setContactInfo(nullptr);
    // ASSERT_TRUE stops the test if the tap could not be delivered, rather than reading an empty
    // recorder.
    ASSERT_TRUE(ui::tap(shown.cell->contactInfoView()->emptyView()->addButton()));
    EXPECT_EQ(recorder.adds, QList<int>{2});
    ui::saveShot(&shown.window, "order_receiver_row_empty");

    auto person = contact("陈晓梅", "广东省", "广州市", TNContactInfo::kTypeReceiver);
    shown.cell->setContactInfo(person);
    ASSERT_TRUE(ui::tap(shown.cell->contactInfoView()->selectButton()));
    // The size check comes first so first() is never called on an empty list.
    ASSERT_EQ(recorder.handed.size(), 1);
    EXPECT_EQ(recorder.selects, QList<int>{2});
    // The shared_ptr comparison is by identity: the select button must hand over the very contact
    // set on the row.
    EXPECT_EQ(recorder.handed.first(), person) << "the row's own contact, not the view's nil";
}

TEST(ContactRows, EachPairIsAsHighAsItsValueSoNoTextCoversAnotherAndTheRowFollows)
{
    const QString longCompany = "上海浦东新区国际物流供应链管理股份有限公司第一分公司";
    const QString longPhone = "13812345678 转 8001 / 021-62345678 转 8002 / 021-62345679";
    const QString longAddress = "浦东新区张江高科技园区碧波路 690 号 3 号楼 5 层东侧仓储部收货处";
    // One value of two lines still fits the usual 160 points; three do not, and the row grows.
    struct Case { const char *what; QString phone; QString company; QString address; QStringList wrapped; bool grows; };
    const QList<Case> cases{
        {"one line each", "13812345678", "申通纺织", "人民路 1 号", {}, false},
        {"long company", "13812345678", longCompany, "人民路 1 号", {"companyView"}, false},
        {"long phone", longPhone, "申通纺织", "人民路 1 号", {"phoneView"}, false},
        {"long address", "13812345678", "申通纺织", longAddress, {"addressView"}, false},
        {"all long", longPhone, longCompany, longAddress, {"phoneView", "companyView", "addressView"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Shown<TNCargoSenderContactInfoCell> shown;
        TNCargoSenderContactInfoView *view = shown.cell->contactInfoView();
        auto person = contact("王建国", "上海市", "上海市");
        person->setPhone(c.phone);
        person->setCompany(c.company);
        person->setAddress(c.address);
        shown.cell->setContactInfo(person);
        // As the table does: the row gets the height it asks for at the table's width.
        shown.cell->setGeometry(0, 0, 375, shown.cell->preferredHeight(375));
        tarn::test::settle();
        if (c.grows) {
            EXPECT_GT(shown.cell->height(), TNCargoContactInfoBaseView::kMinimumHeight) << "the row follows its pairs";
        } else {
            EXPECT_EQ(shown.cell->height(), TNCargoContactInfoBaseView::kMinimumHeight);
        }
        // The block inside the row always takes the row's full height, whether or not it grew.
        EXPECT_EQ(view->height(), shown.cell->height()) << "the block fills its row";

        const QList<TNTitleDetailView *> pairs{view->nameView(), view->phoneView(), view->companyView(),
                                               view->addressView()};
        // The name is short in every case, so its pair's height is the one-line reference for the
        // other pairs.
        const int oneLine = view->nameView()->height();
        EXPECT_EQ(view->nameView()->detailLabel()->shownLines(), QStringList{"王建国"}) << "a short name, one line";
        for (int i = 0; i < pairs.size(); ++i) {
            TNTitleDetailView *pair = pairs.at(i);
            const std::string name = pair->objectName().toStdString();
            // The label's geometry is relative to its pair; shifting it by the pair's position
            // puts it in the view's coordinates, like the pair geometries it is compared with.
            const QRect detail = pair->detailLabel()->geometry().translated(pair->pos());
            EXPECT_TRUE(pair->geometry().contains(detail)) << name << ": the value inside its pair";
            // Only pairs with a following pair are checked for overlap; the address, the last, is
            // checked against the block's bottom instead.
            if (i + 1 < pairs.size()) {
                EXPECT_FALSE(detail.intersects(pairs.at(i + 1)->geometry())) << name << " runs into the next pair";
            }
            const bool wraps = c.wrapped.contains(pair->objectName());
            EXPECT_EQ(pair->detailLabel()->shownLines().size(), wraps ? 2 : 1) << name;
            if (wraps) {
                // A wrapped pair must be at least two line spacings of the detail font tall, so
                // its second line is not clipped.
                EXPECT_GE(pair->height(), 2 * QFontMetrics(pair->detailLabel()->font()).lineSpacing()) << name;
            } else {
                EXPECT_EQ(pair->height(), oneLine) << name << ": a one-line value keeps the caption's height";
            }
        }
        EXPECT_LE(view->addressView()->geometry().bottom(), view->height()) << "the last pair inside the block";
        // The screenshot name is built from the case, e.g. "long company" becomes
        // "order_sender_row_long_company".
        ui::saveShot(&shown.window, QStringLiteral("order_sender_row_") + QString(c.what).replace(' ', '_'));
    }
}

TEST(ContactRows, APairCountsItsValueInWholeLinesAsItsLabelDrawsThem)
{
    // Chinese text drawn with a fallback font is taller than the caption's line: it still counts as one line.
    TNTitleDetailView pair;
    pair.setTitle("发货公司");
    const int spacing = QFontMetrics(pair.detailLabel()->font()).lineSpacing();
    const int width = 375 - 16; // the block in its row
    // The detail label's width: the pair's width less the detail's left inset and another 8
    // points.
    const int textWidth = width - TNTitleDetailView::kDetailLeft - 8;
    struct Case { QString detail; int lines; };
    // Expected line counts run from 0 for an empty value to a cap of 2, which the 200-character
    // value shows.
    const QList<Case> cases{
        {"", 0},
        {"王建国", 1},
        {"上海申通纺织有限公司", 1},
        {"上海浦东新区国际物流供应链管理股份有限公司第一分公司", 2},
        {"13812345678 转 8001 / 021-62345678 转 8002 / 021-62345679", 2},
        {QString(200, QChar(0x8def)), 2}, // at most two lines
    };
    for (const Case &c : cases) {
        pair.setDetail(c.detail);
        // detailHeight counts whole lines times the spacing: a two-line value gives 2 × spacing,
        // an empty value 0.
        EXPECT_EQ(pair.detailHeight(textWidth), c.lines * spacing) << c.detail.toStdString();
        // neededHeight never drops below the pair's size hint, so an empty or one-line value keeps
        // the caption's height.
        EXPECT_EQ(pair.neededHeight(width), std::max(pair.sizeHint().height(), c.lines * spacing));
        // After resizing to the needed height, the label must draw exactly as many lines as were
        // counted.
        pair.resize(width, pair.neededHeight(width));
        EXPECT_EQ(pair.detailLabel()->shownLines().size(), c.lines) << c.detail.toStdString() << ": as many drawn";
    }
    // A value that needs exactly two lines must be drawn in full: joining the shown lines gives
    // back the whole detail.
    pair.setDetail("上海浦东新区国际物流供应链管理股份有限公司第一分公司");
    pair.resize(width, pair.neededHeight(width));
    EXPECT_EQ(pair.detailLabel()->shownLines().join(QString()), pair.detail()) << "nothing cut";
}
