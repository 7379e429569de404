// The sender and receiver rows of the first order step: filled and placeholder states, the phone's fallback to the
// company telephone, the texts and tags of each role, and what each button hands the step.
#include <gtest/gtest.h>

#include "OrderingTestSupport.h"
#include "ordering/TNCargoReceiverContactInfoCell.h"
#include "ordering/TNCargoSenderContactInfoCell.h"
#include "ordering/TNContactListItemCell.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using ordertest::contact;

namespace {

struct Recorder : public QObject, public TNCargoContactInfoViewDelegate
{
    void didTouchUpAddButton(tk::Button *button) override { adds.append(button->tag()); }
    void didTouchUpManagerButton(tk::Button *button, const std::shared_ptr<TNContactInfo> &c) override
    {
        selects.append(button->tag());
        handed.append(c);
    }
    QList<int> adds;
    QList<int> selects;
    QList<std::shared_ptr<TNContactInfo>> handed;
};

// A cell shown in a window of the phone's width.
template <class Cell>
struct Shown
{
    tk::Window window;
    Cell *cell = new Cell;
    Shown()
    {
        cell->setParent(&window);
        cell->setGeometry(0, 0, 375, cell->preferredHeight(375));
        window.makeKeyAndVisible();
        tarn::test::spin(5);
    }
};

} // namespace

TEST(ContactRows, PhoneShowsTheCompanyTelephoneOnlyWhenThePhoneIsMissing)
{
    struct Case { QString phone; QString tel; QString shown; };
    const QList<Case> cases{
        {QString(), "021-62345678", "021-62345678"}, // no phone: the company telephone
        {"", "021-62345678", ""},                     // an empty but present phone is shown, empty
        {"13812345678", "021-62345678", "13812345678"},
    };
    for (const Case &c : cases) {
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
    EXPECT_EQ(view->addressView()->detail(), "上海市上海市 人民路 1 号");
    ui::saveShot(&shown.window, "order_sender_row");

    shown.cell->setContactInfo(nullptr);
    EXPECT_TRUE(view->emptyView()->isVisible());
    EXPECT_EQ(view->nameView()->detail(), "王建国") << "the old texts stay under the placeholder";

    // A contact with nothing set still hides the placeholder; the address is the format's blank.
    shown.cell->setContactInfo(std::make_shared<TNContactInfo>());
    EXPECT_FALSE(view->emptyView()->isVisible());
    EXPECT_EQ(view->nameView()->detail(), "");
    EXPECT_EQ(view->addressView()->detail(), " ");
}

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
    EXPECT_EQ(receiver.emptyView()->titleLabel()->text(), "") << "the receiver's placeholder has no heading";
    EXPECT_EQ(sender.emptyView()->addLabel()->text(), "请添加发货信息");
    EXPECT_EQ(receiver.emptyView()->addLabel()->text(), "请添加收货信息");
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
    shown.cell->setDelegate(&recorder);
    shown.cell->setContactInfo(nullptr);
    ASSERT_TRUE(ui::tap(shown.cell->contactInfoView()->emptyView()->addButton()));
    EXPECT_EQ(recorder.adds, QList<int>{2});
    ui::saveShot(&shown.window, "order_receiver_row_empty");

    auto person = contact("陈晓梅", "广东省", "广州市", TNContactInfo::kTypeReceiver);
    shown.cell->setContactInfo(person);
    ASSERT_TRUE(ui::tap(shown.cell->contactInfoView()->selectButton()));
    ASSERT_EQ(recorder.handed.size(), 1);
    EXPECT_EQ(recorder.selects, QList<int>{2});
    EXPECT_EQ(recorder.handed.first(), person) << "the row's own contact, not the view's nil";
}

TEST(ContactRows, AWrappedValueGrowsItsPairAndTheRowSoNoTextCoversAnother)
{
    Shown<TNCargoSenderContactInfoCell> shown;
    TNCargoSenderContactInfoView *view = shown.cell->contactInfoView();
    const int usual = shown.cell->preferredHeight(375);
    EXPECT_EQ(usual, TNCargoContactInfoBaseView::kMinimumHeight);

    auto person = contact("王建国", "上海市", "上海市");
    person->setCompany("上海浦东新区国际物流供应链管理股份有限公司第一分公司");
    person->setPhone("13812345678 转 8001 / 021-62345678 转 8002 / 021-62345679");
    person->setAddress("浦东新区张江高科技园区碧波路 690 号 3 号楼 5 层东侧仓储部收货处");
    shown.cell->setContactInfo(person);
    shown.cell->setGeometry(0, 0, 375, shown.cell->preferredHeight(375));
    tarn::test::spin(5);
    EXPECT_GT(shown.cell->height(), usual) << "the row follows its pairs";
    ui::saveShot(&shown.window, "order_sender_row_long");

    const QList<TNTitleDetailView *> pairs{view->nameView(), view->phoneView(), view->companyView(),
                                           view->addressView()};
    for (TNTitleDetailView *pair : pairs) {
        const QRect detail = pair->detailLabel()->geometry().translated(pair->pos());
        EXPECT_LE(detail.bottom(), pair->geometry().bottom()) << pair->title().toStdString() << ": inside its pair";
    }
    for (int i = 0; i + 1 < pairs.size(); ++i)
        EXPECT_LT(pairs.at(i)->geometry().bottom(), pairs.at(i + 1)->y())
            << pairs.at(i)->title().toStdString() << " runs into " << pairs.at(i + 1)->title().toStdString();
    EXPECT_EQ(view->companyView()->height(), view->companyView()->neededHeight(view->width()));
    EXPECT_GT(view->companyView()->height(), view->nameView()->height()) << "the company takes two lines";
    EXPECT_LE(view->addressView()->geometry().bottom(), view->height()) << "the last pair inside the block";
}

TEST(ContactRows, LongAddressWrapsToTwoLines)
{
    Shown<TNCargoSenderContactInfoCell> shown;
    auto person = contact("王建国", "上海市", "上海市");
    person->setAddress(QString(60, QChar(0x8def)));
    shown.cell->setContactInfo(person);
    tarn::test::spin(5);
    TNTitleDetailView *address = shown.cell->contactInfoView()->addressView();
    EXPECT_EQ(address->detailLabel()->numberOfLines(), 2);
    EXPECT_GT(address->detailLabel()->height(), address->titleLabel()->height()) << "room for the second line";
}

TEST(ContactRows, TheBookCutsALongAddressAfterTwoLinesWithAnEllipsis)
{
    Shown<TNContactListItemCell> shown;
    auto person = contact("王建国", "上海市", "上海市");
    person->setAddress(QString(80, QChar(0x8def)));
    shown.cell->setContactInfo(person);
    tarn::test::spin(5);
    const QStringList lines = shown.cell->addressLabel()->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    EXPECT_FALSE(lines.first().endsWith(QChar(0x2026)));
    ui::saveShot(&shown.window, "order_contact_book_long_address");
}
