// The guide's fixed form (GuideFormScreen) against the fake service, as a person uses it: its rows by name, the title
// bound to the form by the row's name, the switch row's layout, the bar look, what "保存" sends, and the one failure
// path of its calls (a check that refuses, an answer refused with and without a "desc", a repeat while saving).
#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

#include "GuideFormScreen.h"
#include "GuideScreenTest.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBar.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tarn::test::Reply;

namespace {

// The path the save manager posts to; the fake service keys its canned replies and its request
// counts by it.
const QString kSave = QStringLiteral("note/save.do");

class GuideForm : public GuideScreenTest
{
protected:
    // Each test starts with the form screen pushed over the base's root screen and settled, so its
    // rows exist before any cellForClass lookup.
    void SetUp() override
    {
        GuideScreenTest::SetUp();
        pushOnStack(screen);
        tarn::test::settle();
    }
    GuideTitleCell *titleRow() { return screen->cellForClass<GuideTitleCell>(); }
    GuidePinnedCell *pinnedRow() { return screen->cellForClass<GuidePinnedCell>(); }
    bool tapSave() { return ui::tap(screen->cellForClass<TNSubmitButtonCell>()->submitButton()); }
    // Empty unless the overlay's current kind matches, so waiting on an error is not satisfied by
    // a success text still on screen, and the reverse.
    QString shown(tk::MessageOverlay::Kind kind)
    {
        return tk::MessageOverlay::shared()->kind() == kind ? tk::MessageOverlay::shared()->text() : QString();
    }

    QPointer<GuideFormScreen> screen = new GuideFormScreen;
};

} // namespace

TEST_F(GuideForm, RowsByNameTheSwitchAt16FromTheRightAndItsBarLook)
{
    EXPECT_EQ(screen->cellIdArray(), (QStringList{"GuideTitleCell", "GuidePinnedCell", "TNSubmitButtonCell"}));
    ASSERT_NE(titleRow(), nullptr);
    ASSERT_NE(pinnedRow(), nullptr);
    EXPECT_EQ(titleRow()->reuseIdentifier(), "GuideTitleCell") << "a row's identifier is its class name";
    EXPECT_EQ(titleRow()->titleLabel()->text(), "标题");
    EXPECT_EQ(pinnedRow()->titleLabel()->text(), "置顶");
    tk::Switch *pinned = pinnedRow()->pinnedSwitch();
    // QRect::right() is left + width - 1, hence the extra 1: with a content width of 375 and a
    // switch ending at x 358, the gap is 375 - 358 - 1 = 16, the controlRight GuidePinnedCell asks
    // for.
    EXPECT_EQ(pinnedRow()->contentView()->width() - pinned->geometry().right() - 1, 16);
    EXPECT_EQ(pinnedRow()->titleLabel()->geometry().left(), 8);
    EXPECT_EQ(screen->cellForClass<TNSubmitButtonCell>()->submitButton()->title(), "保存");
    EXPECT_EQ(screen->title(), "便签");
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    EXPECT_TRUE(navigation->isToolbarHidden());
}

TEST_F(GuideForm, WhatIsTypedAndSwitchedIsSentAndARepeatWhileSavingSendsNothing)
{
    // The gate holds the reply back, so the first save is still in flight when the second tap
    // comes.
    tarn::test::Gate gate;
    Reply held = Reply::ok();
    held.gate = gate.handle();
    service.on(kSave, held);
    // Typed with spaces on both sides, so the check below shows the form stores the trimmed value.
    ASSERT_TRUE(ui::type(titleRow()->valueTextField(), "  周一提货  "));
    EXPECT_EQ(screen->form()->value("GuideTitleCell"), "周一提货") << "bound by the row's name, trimmed";
    ASSERT_TRUE(ui::tap(pinnedRow()->pinnedSwitch()));
    EXPECT_TRUE(pinnedRow()->pinnedSwitch()->isOn());
    ASSERT_TRUE(tapSave());
    ASSERT_TRUE(service.waitForRequests(1, kSave));
    // This tap lands while the gated request is unanswered; the count of 1 below shows the
    // manager's repeat policy dropped it.
    ASSERT_TRUE(tapSave());
    gate.open();
    TARN_WAIT_UNTIL(shown(tk::MessageOverlay::Kind::Success) == "保存成功");
    EXPECT_EQ(service.count(kSave), 1) << "nothing sent while a save runs";
    EXPECT_EQ(service.last(kSave).form.value("title"), "周一提货");
    EXPECT_EQ(service.last(kSave).form.value("pinned"), "true");
}

TEST_F(GuideForm, FailuresShowOneTextEach)
{
    struct Case
    {
        const char *what;
        QString title;
        // With no answer registered, checkParams must refuse before any request is made.
        std::optional<Reply> answer; // none: nothing may be sent
        QString error;
    };
    const QList<Case> cases{
        {"no title: the check refuses and sends nothing", "", std::nullopt, "请填写标题"},
        {"refused with a desc", "周一提货", Reply::envelope("QZ10001", "标题重复"), "标题重复"},
        {"refused without one", "周一提货", Reply::envelope("QZ10001"), "保存失败"},
        {"no envelope", "周一提货", Reply::text("busy", 503), "保存失败"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so the previous case's error cannot satisfy this case's wait.
        tk::MessageOverlay::dismiss();
        // Counts add up across the cases on one screen, so each case compares with the count it
        // started from.
        const int before = service.count(kSave);
        if (c.answer)
            service.on(kSave, *c.answer);
        ASSERT_TRUE(ui::type(titleRow()->valueTextField(), c.title));
        ASSERT_TRUE(tapSave());
        if (c.answer) {
            // Waited for only when a request is expected; the no-title case has none to wait for.
            ASSERT_TRUE(service.waitForRequests(before + 1, kSave));
        }
        TARN_WAIT_UNTIL(!shown(tk::MessageOverlay::Kind::Error).isEmpty());
        EXPECT_EQ(shown(tk::MessageOverlay::Kind::Error), c.error);
        // Lets a late request arrive before counting, so a send in the no-title case would still
        // show up as one too many.
        tarn::test::settle();
        EXPECT_EQ(service.count(kSave), before + (c.answer ? 1 : 0));
    }
}
