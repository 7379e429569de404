// The feedback screen against the fake service, logged out: the rows, a blank comment refused, the JSON body with
// trimmed texts (empty ones as ""), success thanking and closing, a failure keeping what was typed.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "MemberTestSupport.h"
#include "member/TNAdviseEditContentCell.h"
#include "member/TNAdviseEditEmailCell.h"
#include "member/TNAdviseEditHeaderCell.h"
#include "member/TNAdviseEditPhoneCell.h"
#include "member/TNAdviseSubmitCell.h"
#include "member/TNAdviseViewController.h"
#include "member/TNMineViewController.h"
#include "platform/foundation/Settings.h"
#include "support/FakeService.h"
#include "net/AIFApiProxy.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using namespace membertest;

namespace {

// Used both to script the save reply and to count and read the recorded save requests.
const QString kSave = QStringLiteral("advise/save.do");

// A fresh menu and stage are built for every test, and the feedback screen is reached by selecting
// the menu's help row while logged out.
class Advise : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
        savedClipboard = QGuiApplication::clipboard()->text();
        menu = new TNMineViewController;
        // Stage is built here because it needs the menu as its root, so it is held by unique_ptr.
        stage = std::make_unique<Stage>(menu);
        // As a person opens it: the menu's "意见反馈", logged out.
        EXPECT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineHelpCell"), 0)));
        // This is null if the screen was never pushed; each test asserts on it before use.
        screen = ui::waitForScreen<TNAdviseViewController>();
    }
    void TearDown() override
    {
        // paste() overwrites the clipboard, so the user's text saved in SetUp is put back here.
        QGuiApplication::clipboard()->setText(savedClipboard);
        clearMessages();
        closeConnections();
    }
    // Blanks, line ends and tabs arrive by pasting (the phone pad has no blank key).
    static void paste(QWidget *field, const QString &text)
    {
        // ASSERT inside this void helper returns only from paste, not from the test. Select-all
        // and Delete clear the field first, so each paste replaces the old text instead of
        // appending to it.
        ASSERT_TRUE(ui::tap(field));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    void fill(const QString &phone, const QString &email, const QString &content)
    {
        tk::TextField *phoneField = screen->cellForClass<TNAdviseEditPhoneCell>()->textField();
        tk::TextField *emailField = screen->cellForClass<TNAdviseEditEmailCell>()->textField();
        tk::TextView *text = screen->cellForClass<TNAdviseEditContentCell>()->textView();
        paste(phoneField, phone);
        paste(emailField, email);
        paste(text, content);
        // The fields must hold the pasted text unchanged, blanks included. That way, any trimming
        // seen in the request is the screen's own doing.
        ASSERT_EQ(phoneField->text(), phone);
        ASSERT_EQ(emailField->text(), email);
        ASSERT_EQ(text->text(), content);
    }
    bool tapSubmit() { return ui::tap(screen->cellForClass<TNAdviseSubmitCell>()->submitButton()); }

    FakeService service;
    QPointer<TNMineViewController> menu;
    std::unique_ptr<Stage> stage;
    QPointer<TNAdviseViewController> screen;
    QString savedClipboard;
};

} // namespace

TEST_F(Advise, RowsAndPlaceholders)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "意见反馈");
    EXPECT_EQ(screen->cellForClass<TNAdviseEditHeaderCell>()->captionLabel()->text(), "欢迎留下宝贵的建议");
    EXPECT_EQ(screen->cellForClass<TNAdviseEditHeaderCell>()->captionLabel()->textColor(), QColor::fromRgb(0xFF9800));
    auto *phone = screen->cellForClass<TNAdviseEditPhoneCell>();
    EXPECT_EQ(phone->titleLabel()->text(), "联系电话");
    EXPECT_EQ(phone->descLabel()->text(), "(选填)");
    EXPECT_EQ(phone->textField()->placeholder(), "请填写电话");
    auto *email = screen->cellForClass<TNAdviseEditEmailCell>();
    EXPECT_EQ(email->titleLabel()->text(), "邮箱");
    EXPECT_EQ(email->textField()->placeholder(), "请填写邮箱");
    auto *content = screen->cellForClass<TNAdviseEditContentCell>();
    EXPECT_EQ(content->textView()->placeholder(), "把您想说的告诉我们");
    EXPECT_EQ(content->textView()->height(), 100);
    EXPECT_EQ(content->textView()->borderWidth(), 1) << "a box to write in";
    EXPECT_EQ(content->textView()->borderColor(), QColor::fromRgb(0xDDDDDD));
    EXPECT_EQ(screen->cellForClass<TNAdviseSubmitCell>()->submitButton()->title(), "提交");
    ui::saveShot(&stage->window, "member_feedback");
}

TEST_F(Advise, BlankCommentIsRefusedAndNothingIsSent)
{
    ASSERT_NE(screen, nullptr);
    // Both an empty comment and one made only of blanks, a newline and a tab get the same error
    // message.
    for (const QString &content : {QString(), QString("  \n \t ")}) {
        // Messages are cleared on each round, so the second round cannot pass on the first round's
        // message.
        clearMessages();
        fill("13812345678", "a@b.c", content);
        ASSERT_TRUE(tapSubmit());
        EXPECT_EQ(shown(), "请输入反馈内容");
        EXPECT_TRUE(showsError());
    }
    // A request of the way here may still be out: once none is, no save is among what was sent.
    TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
    // With no request pending, a zero count proves no save was ever sent.
    EXPECT_EQ(service.count(kSave), 0);
}

TEST_F(Advise, SendsTrimmedJsonThanksAndCloses)
{
    ASSERT_NE(screen, nullptr);
    struct Case { QString phone, email, content; QVariantMap body; };
    const QList<Case> cases{
        {"", "", " 好用 \n", {{"phone", ""}, {"email", ""}, {"content", "好用"}}},
        {" 12345 ", " not-an-email ", "\t多\n行 ", {{"phone", "12345"}, {"email", "not-an-email"}, {"content", "多\n行"}}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A success closes the screen, so every case after the first reopens it from the menu and
        // replaces the pointer.
        if (n > 0) {
            ASSERT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineHelpCell"), 0)));
            screen = ui::waitForScreen<TNAdviseViewController>();
            ASSERT_NE(screen, nullptr);
        }
        service.on(kSave, Reply::ok());
        clearMessages();
        fill(c.phone, c.email, c.content);
        ASSERT_TRUE(tapSubmit());
        // The count of save requests grows across cases, so the first case waits for 1 and the
        // second for 2.
        ASSERT_TRUE(service.waitForRequests(++n, kSave));
        const tarn::test::RecordedRequest request = service.last(kSave);
        EXPECT_EQ(request.json.toMap(), c.body);
        EXPECT_TRUE(request.contentType().startsWith("application/json"));
        TARN_WAIT_UNTIL(shown() == "谢谢您的反馈");
        EXPECT_TRUE(showsSuccess());
        // After the thanks message, the screen pops back to the menu.
        TARN_WAIT_UNTIL(stage->top() == menu.data());
        tarn::test::settle();
    }
}

TEST_F(Advise, ARefusalShowsItsDescOtherFailuresNothingAndBothKeepTheForm)
{
    ASSERT_NE(screen, nullptr);
    // The form is filled only once: each case below also checks that a failure left the content
    // untouched.
    fill("", "not-an-email", "建议");
    struct Case
    {
        Reply reply;
        QString shown;
    };
    const QList<Case> cases{{Reply::envelope("QZ10001", "邮箱格式不正确"), "邮箱格式不正确"},
                            {Reply::envelope("QZ10001"), ""},
                            {Reply::text("down", 500), ""}};
    int n = 0;
    for (const Case &c : cases) {
        service.on(kSave, c.reply);
        clearMessages();
        ASSERT_TRUE(tapSubmit());
        ASSERT_TRUE(service.waitForRequests(++n, kSave));
        // The test waits for the save manager to finish. Otherwise the message check could run
        // before the failure was handled.
        TARN_WAIT_UNTIL(!screen->adviseSaveManager()->isLoading());
        tarn::test::settle();
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(stage->top(), screen.data());
        EXPECT_EQ(screen->cellForClass<TNAdviseEditContentCell>()->textView()->text(), "建议");
    }
}
