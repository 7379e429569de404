// The contact editor against the fake service: the checks in their order, the mobile-number rule, the save body,
// one request for a double tap, the outcome texts, the contact changed only by a successful save, the type row
// (out-of-range type, kept choice off screen) and the province and city picker.
#include <gtest/gtest.h>

#include "OrderingTestSupport.h"
#include "platform/foundation/Settings.h"
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressDirectCityCell.h"
#include "ui/TNAddressSelectViewController.h"
#include "ordering/TNContactEditViewController.h"
#include "ordering/TNContactListViewController.h"
#include "ordering/TNContactTypeCell.h"
#include "platform/foundation/Reachability.h"
#include "support/FakeService.h"
#include "support/UiDriver.h"
#include "ui/TNTextFieldCell.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;

namespace {

// The same path installs replies and counts the requests sent to it.
const QString kSave = QStringLiteral("contactInfo/save.do");

// Records every argument passed to didSaveContactInfo. The list's length counts saves, and the
// stored pointer shows what the editor passed.
struct SaveListener : public QObject, public TNContactEditViewControllerDelegate
{
    void didSaveContactInfo(const std::shared_ptr<TNContactInfo> &c) override { saves.append(c); }
    QList<std::shared_ptr<TNContactInfo>> saves;
};

// The default save reply succeeds; tests replace it only when they need a refusal, a failure or a
// delayed answer.
class ContactEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        service.on(kSave, Reply::ok());
    }
    void TearDown() override { ordertest::closeConnections(); }
    // The delegate is set before the push so every save is recorded.
    TNContactEditViewController *open(const std::shared_ptr<TNContactInfo> &contact)
    {
        auto *editor = new TNContactEditViewController;
        editor->setContactInfo(contact);
        editor->setContactEditDelegate(&listener);
        editor->setTitle(QStringLiteral("编辑联系人"));
        stage.push(editor);
        return editor;
    }
    // Returns null when the cell id is not on the form, so callers can assert instead of crashing.
    tk::TextField *field(TNContactEditViewController *editor, const QString &cellId)
    {
        auto *cell = editor->cellFor<TNTextFieldCell>(cellId);
        return cell ? cell->valueTextField() : nullptr;
    }
    // Scrolls the row to the middle and settles before touching the field, so the field is on
    // screen for the driver. Empty text clears the field rather than typing nothing, which would
    // leave the old text in place.
    void typeInto(TNContactEditViewController *editor, const QString &cellId, const QString &text)
    {
        tk::TextField *f = field(editor, cellId);
        ASSERT_NE(f, nullptr) << cellId.toStdString();
        editor->tableView()->scrollToRowAtIndexPath(tk::IndexPath(editor->rowOfCellId(cellId), 0),
                                                    tk::TableView::ScrollPosition::Middle, false);
        tarn::test::settle();
        if (text.isEmpty())
            f->clear();
        else
            ASSERT_TRUE(ui::type(f, text));
    }
    // Calls didSelectAddress directly, as the picker would, with 广东省 and 广州市; the contact argument
    // is not used.
    void chooseCity(TNContactEditViewController *editor, const std::shared_ptr<TNContactInfo> &)
    {
        auto province = std::make_shared<TNAddress>();
        province->setFullname(QStringLiteral("广东省"));
        auto city = std::make_shared<TNAddress>();
        city->setFullname(QStringLiteral("广州市"));
        editor->didSelectAddress(TNAddressBean::initWithProvince(province, city));
    }
    // Settles whether or not the button was found, and reports whether it was.
    bool tapSave()
    {
        const bool tapped = ui::tap(QStringLiteral("保存"));
        tarn::test::settle();
        return tapped;
    }

    FakeService service;
    ordertest::Stage stage;
    SaveListener listener;
};

} // namespace

TEST_F(ContactEdit, ChecksRefuseInTheirOrderWithTheirTexts)
{
    // Each case gives the expected refusal text, where empty means accepted. The order of the
    // checks is name, then a mobile or a company telephone, then the mobile's format, then city
    // and address, with one text shared by missing city and missing address.
    struct Case { QString name, phone, tel, city, address, refusal; };
    const QList<Case> cases{
        {"", "", "", "", "", "请输入姓名"},
        {"   ", "13812345678", "", "广州市", "路 1 号", "请输入姓名"}, // blanks only are empty after trimming
        {"王建国", "", "", "", "", "请输入手机号码或公司电话"},
        {"王建国", "16812345678", "", "广州市", "路 1 号", "请输入正确手机号码"},
        {"王建国", "19812345678", "", "广州市", "路 1 号", "请输入正确手机号码"},
        {"王建国", "1381234567", "", "广州市", "路 1 号", "请输入正确手机号码"},
        {"王建国", "13812345678", "", "", "路 1 号", "请输入详细地址"},
        {"王建国", "13812345678", "", "广州市", "", "请输入详细地址"},
        {"王建国", "", "020-1234", "广州市", "路 1 号", ""}, // a company telephone alone will do
        {"王建国", "14712345678", "", "广州市", "路 1 号", ""},
        {"王建国", "17712345678", "abc", "广州市", "路 1 号", ""}, // the telephone is not checked
    };
    for (const Case &c : cases) {
        TNContactInfo contact;
        // The name is trimmed here, as the editor does before checking, so "   " reaches
        // checkContact empty and is refused.
        contact.setName(c.name.trimmed());
        contact.setPhone(c.phone);
        contact.setTel(c.tel);
        contact.setCity(c.city);
        contact.setAddress(c.address);
        EXPECT_EQ(TNContactEditViewController::checkContact(contact), c.refusal)
            << c.name.toStdString() << " " << c.phone.toStdString();
    }
    // Eleven digits with the prefixes 130, 140, 159, 170 and 189 pass, while 168, 198 and ten
    // digits are refused above.
    for (const char *mobile : {"13012345678", "14012345678", "15912345678", "17012345678", "18999999999"}) {
        TNContactInfo contact;
        contact.setName("a");
        contact.setPhone(mobile);
        contact.setCity("c");
        contact.setAddress("d");
        EXPECT_EQ(TNContactEditViewController::checkContact(contact), "") << mobile;
    }
}

TEST_F(ContactEdit, RefusedCheckOnScreenShowsItsTextAndSendsNothing)
{
    TNContactEditViewController *editor = open(std::make_shared<TNContactInfo>());
    typeInto(editor, "TNContactNameCell", "   ");
    ASSERT_TRUE(tapSave());
    EXPECT_EQ(ordertest::errorShown(), "请输入姓名");
    typeInto(editor, "TNContactNameCell", "王建国");
    typeInto(editor, "TNContactPhoneCell", "16812345678");
    ASSERT_TRUE(tapSave());
    EXPECT_EQ(ordertest::errorShown(), "请输入正确手机号码");
    // Neither refusal reached the service or the listener.
    EXPECT_EQ(service.count(kSave), 0);
    EXPECT_TRUE(listener.saves.isEmpty());
}

TEST_F(ContactEdit, SaveSendsTheFormAsTheContactsDictionaryAndTellsTheOpener)
{
    // The fixture contact's phone and address are sent back unchanged in the save body below.
    auto contact = ordertest::contact("王建国", "上海市", "上海市");
    contact->setId("C1001");
    contact->setMember_no("1000");
    contact->setTel(QString());
    TNContactEditViewController *editor = open(contact);
    // Pre-filled from the contact; the same names give "province city".
    EXPECT_EQ(field(editor, "TNContactNameCell")->text(), "王建国");
    // Province and city are both 上海市, and the field joins them with a space.
    EXPECT_EQ(field(editor, "TNContactCityCell")->text(), "上海市 上海市");
    EXPECT_EQ(field(editor, "TNContactAddressCell")->text(), "人民路 1 号");
    ui::saveShot(&stage.window, "order_contact_edit");

    // The spaces around the name are expected to be trimmed in the save body.
    typeInto(editor, "TNContactNameCell", "  陈晓梅 ");
    typeInto(editor, "TNContactCompanyCell", "白云五金");
    chooseCity(editor, contact);
    auto *type = editor->cellForClass<TNContactTypeCell>();
    ASSERT_TRUE(ui::tapSegment(type->valueSegmentedControl(), 1));
    ASSERT_TRUE(tapSave());
    ASSERT_TRUE(service.waitForRequests(1, kSave));
    const QVariantMap form = service.last(kSave).form;
    EXPECT_EQ(form.value("id"), "C1001");
    EXPECT_EQ(form.value("member_no"), "1000");
    EXPECT_EQ(form.value("name"), "陈晓梅") << "trimmed";
    EXPECT_EQ(form.value("phone"), "13812345678");
    EXPECT_EQ(form.value("company"), "白云五金");
    EXPECT_EQ(form.value("province"), "广东省");
    EXPECT_EQ(form.value("city"), "广州市");
    EXPECT_EQ(form.value("address"), "人民路 1 号");
    EXPECT_EQ(form.value("type"), "1");
    // isdefault is sent as "0" even though nothing on the form set it.
    EXPECT_EQ(form.value("isdefault"), "0") << "always sent";
    ASSERT_TRUE(tarn::test::waitUntil([&] { return listener.saves.size() == 1; }));
    // The delegate receives nullptr, so an opener has to act on the save without relying on the
    // argument.
    EXPECT_EQ(listener.saves.first(), nullptr) << "the editor passes nothing";
    // After a successful save, the contact object the editor was opened on now holds the saved
    // values.
    EXPECT_EQ(contact->name(), "陈晓梅") << "the saved values reach the contact";
    EXPECT_EQ(contact->city(), "广州市");
    EXPECT_EQ(ordertest::errorShown(), "");
}

TEST_F(ContactEdit, DoubleTapOnSaveSendsOneRequest)
{
    Gate gate; // the save runs until both taps and the direct call are done
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on(kSave, slow);
    TNContactEditViewController *editor = open(ordertest::contact("王建国", "上海市", "上海市"));
    ASSERT_TRUE(ui::tap(QStringLiteral("保存")));
    ASSERT_TRUE(ui::tap(QStringLiteral("保存")));
    // loadData returns 0 because a save is already in flight; together with the second tap, this
    // must not start another request.
    EXPECT_EQ(editor->contactSaveAPIManager()->loadData(), 0) << "ignored while the save runs";
    gate.open();
    // Opening the gate lets the single held answer through, and exactly one save follows.
    ASSERT_TRUE(tarn::test::waitUntil([&] { return listener.saves.size() == 1; }));
    tarn::test::settle();
    EXPECT_EQ(service.count(kSave), 1);
    EXPECT_EQ(listener.saves.size(), 1);
}

TEST_F(ContactEdit, FailedSaveShowsItsTextAndLeavesTheListsContactAsItWas)
{
    struct Case { Reply reply; QString shown; };
    // A refusal envelope shows its own desc; an envelope with an empty desc and an HTTP 500 both
    // fall back to "保存失败".
    const QList<Case> cases{
        {Reply::envelope("QZ10001", "请输入正确手机号码"), "请输入正确手机号码"}, // refused: its desc
        {Reply::envelope("QZ50000", ""), "保存失败"},
        {Reply::text("oops", 500), "保存失败"},
    };
    for (const Case &c : cases) {
        service.on(kSave, c.reply);
        auto contact = ordertest::contact("王建国", "上海市", "上海市");
        TNContactEditViewController *editor = open(contact);
        typeInto(editor, "TNContactNameCell", "李四");
        // The count carries over between cases, so each case waits for one more request than it
        // started with.
        const int before = service.count(kSave);
        ASSERT_TRUE(tapSave());
        ASSERT_TRUE(service.waitForRequests(before + 1, kSave));
        // The error text arrives with the asynchronous answer, so the test polls for it.
        ASSERT_TRUE(tarn::test::waitUntil([&] { return ordertest::errorShown() == c.shown; }))
            << c.shown.toStdString() << " / " << ordertest::errorShown().toStdString();
        EXPECT_TRUE(listener.saves.isEmpty()) << "a refused answer is no save";
        EXPECT_EQ(contact->name(), "王建国") << "the list's contact is unchanged";
        EXPECT_EQ(field(editor, "TNContactNameCell")->text(), "李四") << "the typed values stay";
        ordertest::clearMessages();
        // Pops back to the root so each case opens a fresh editor.
        stage.navigation->popToRootViewController(false);
        tarn::test::settle();
    }
}

TEST_F(ContactEdit, TypeRowShowsTheContactsTypeOnceAndKeepsTheChoiceOffScreen)
{
    struct Case { QString type; int segment; };
    // "0" and "1" select their segments; an out-of-range "7" and a non-numeric "x" both fall back
    // to segment 0.
    for (const Case &c : QList<Case>{{"0", 0}, {"1", 1}, {"7", 0}, {"x", 0}}) {
        auto contact = ordertest::contact("王建国", "上海市", "上海市", c.type);
        TNContactEditViewController *editor = open(contact);
        auto *type = editor->cellForClass<TNContactTypeCell>();
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->valueSegmentedControl()->selectedSegmentIndex(), c.segment) << c.type.toStdString();
        stage.navigation->popToRootViewController(false);
        tarn::test::settle();
    }
    // Chosen, scrolled away, the table reloaded: the choice is what is sent.
    TNContactEditViewController *editor = open(ordertest::contact("王建国", "上海市", "上海市", "0"));
    auto *type = editor->cellForClass<TNContactTypeCell>();
    ASSERT_TRUE(ui::tapSegment(type->valueSegmentedControl(), 1));
    // Scrolling to the last row takes the type cell off screen, and reloadData rebuilds the cells,
    // so a "1" in the body shows the choice is kept outside the cell.
    editor->tableView()->scrollToRowAtIndexPath(tk::IndexPath(editor->cellIdArray().size() - 1, 0),
                                                tk::TableView::ScrollPosition::Bottom, false);
    editor->tableView()->reloadData();
    tarn::test::settle();
    ASSERT_TRUE(tapSave());
    ASSERT_TRUE(service.waitForRequests(1, kSave));
    EXPECT_EQ(service.last(kSave).form.value("type"), "1");
}

TEST_F(ContactEdit, CityRowOpensThePickerAndTheChoiceFillsTheField)
{
    TNContactEditViewController *editor = open(std::make_shared<TNContactInfo>());
    EXPECT_EQ(field(editor, "TNContactCityCell")->text(), "");
    // A contact with no province or city gives an empty field showing the placeholder.
    EXPECT_EQ(field(editor, "TNContactCityCell")->placeholder(), "请选择省市");
    ASSERT_TRUE(ui::selectRow(editor->tableView(), tk::IndexPath(editor->rowOfCellId("TNContactCityCell"), 0)));
    auto *picker = ui::waitForScreen<TNAddressSelectViewController>(stage.navigation);
    ASSERT_NE(picker, nullptr);
    // The picker reports its choice to the editor that opened it.
    EXPECT_EQ(picker->selectDelegate(), editor);
    // The third municipality of the picker.
    auto *direct = qobject_cast<TNAddressDirectCityCell *>(
        picker->tableView()->cellForRowAtIndexPath(tk::IndexPath(0, 1)));
    ASSERT_NE(direct, nullptr);
    ASSERT_TRUE(ui::tap(direct->cityButtons().at(2)));
    // The picker closes itself after a choice, leaving the editor on top.
    ASSERT_TRUE(tarn::test::waitUntil([&] { return stage.top() == editor; }));
    EXPECT_EQ(field(editor, "TNContactCityCell")->text(), "上海市") << "a municipality is one node";
    // The city row is no longer selected after the return.
    EXPECT_FALSE(editor->tableView()->indexPathForSelectedRow().isValid());
}
