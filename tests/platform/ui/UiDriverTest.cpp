// The test driver presses as a person does: the press goes to the window at the point, and a widget that a sibling
// covers, that lies outside its parent's visible part or that lets the mouse through does not get it; the driver
// then fails the test and names the widget that did. Its direct path still reaches the widget itself.
#include <QPointer>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {

// A window with a button in it, and what each case does to the button.
struct Host
{
    Host()
    {
        window.setObjectName(QStringLiteral("host"));
        window.resize(300, 300);
        clip = new tk::View(&window);
        clip->setObjectName(QStringLiteral("clip"));
        clip->setGeometry(0, 0, 300, 300);
        button = new tk::Button(tk::Button::Type::Custom, clip);
        button->setObjectName(QStringLiteral("target"));
        button->setTitle(QStringLiteral("按"));
        button->setGeometry(100, 100, 80, 40);
        QObject::connect(button, &tk::Button::touchUpInside, [this] { ++taps; });
        window.show();
    }
    tk::View window;
    tk::View *clip = nullptr;
    tk::Button *button = nullptr;
    int taps = 0;
};

// The press's answer and the failures it added, caught so the test itself goes on.
struct Caught
{
    bool answered = false;
    QStringList failures;
};

Caught caught(const std::function<bool()> &press)
{
    Caught out;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        out.answered = press();
    }
    for (int i = 0; i < results.size(); ++i)
        out.failures << QString::fromStdString(results.GetTestPartResult(i).message());
    return out;
}

} // namespace

TEST(UiDriver, APressReachesOnlyWhatTheWindowGivesItToAndNamesWhoGotIt)
{
    struct Case
    {
        const char *name;
        std::function<void(Host &)> arrange;
        const char *gotIt; // the widget that gets the press instead, as the failure names it; null: the button
    };
    const Case cases[] = {
        {"in the open", [](Host &) {}, nullptr},
        {"a label on the button", [](Host &h) {
             auto *label = new tk::Label(QStringLiteral("按"), h.button);
             label->setObjectName(QStringLiteral("inside"));
             label->setGeometry(0, 0, 80, 40);
             label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
             label->show();
         }, nullptr},
        {"a sibling laid over it", [](Host &h) {
             auto *cover = new tk::View(h.clip);
             cover->setObjectName(QStringLiteral("cover"));
             cover->setGeometry(90, 90, 120, 80);
             cover->show();
             cover->raise();
         }, "tk::View 'cover'"},
        {"transparent for the mouse", [](Host &h) { h.button->setAttribute(Qt::WA_TransparentForMouseEvents); },
         "tk::View 'clip'"},
        {"outside its parent's visible part", [](Host &h) { h.clip->setGeometry(0, 0, 120, 120); },
         "tk::View 'host'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        c.arrange(host);
        tarn::test::settle();
        const Caught got = caught([&] { return ui::tap(host.button); });
        if (!c.gotIt) {
            EXPECT_TRUE(got.answered);
            EXPECT_TRUE(got.failures.isEmpty()) << got.failures.join('\n').toStdString();
            EXPECT_EQ(host.taps, 1);
            continue;
        }
        EXPECT_FALSE(got.answered);
        ASSERT_EQ(got.failures.size(), 1);
        EXPECT_TRUE(got.failures.first().contains(QStringLiteral("a press on tk::Button 'target'")))
            << got.failures.first().toStdString();
        EXPECT_TRUE(got.failures.first().contains(QStringLiteral("went to ") + QString::fromLatin1(c.gotIt)))
            << got.failures.first().toStdString();
        EXPECT_EQ(host.taps, 0) << "the press went elsewhere";
        // The direct path reaches the button all the same, as the old driver did.
        EXPECT_TRUE(ui::tapDirectly(host.button, host.button->rect().center()));
        EXPECT_EQ(host.taps, 1);
    }
}

TEST(UiDriver, ADragStartsWhereThePressLandsAndAWindowlessWidgetCannotBePressed)
{
    Host host;
    tarn::test::settle();
    EXPECT_TRUE(ui::drag(host.button, QPoint(10, 10), QPoint(20, 20), 3));
    EXPECT_EQ(host.taps, 1) << "a release inside the button still ends a tap";

    tk::Button loose(tk::Button::Type::Custom);
    loose.setObjectName(QStringLiteral("loose"));
    // Not shown: nothing to press, and no failure.
    const Caught hidden = caught([&] { return ui::tap(&loose); });
    EXPECT_FALSE(hidden.answered);
    EXPECT_TRUE(hidden.failures.isEmpty());
}
