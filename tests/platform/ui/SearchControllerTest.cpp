/*
 * Checks that activating a search controller gives its bar the keyboard only once presentation
 * completes. It also checks that typing, the search key, a tap into the bar and cancel reach the
 * delegates. SearchScreen records each callback under a short tag, so the tests compare which ones
 * fired and in what order. A second test shows that deactivating before presentation completes
 * skips didPresent and leaves focus alone.
 */
#include "platform/ui/Button.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/TextField.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

using tk::SearchBar;
using tk::SearchController;

namespace {
// Serves as the bar delegate, the controller delegate and the results updater at once. Its search
// callback resigns first responder, which is why the bar loses focus after Return.
struct SearchScreen : QObject, tk::SearchBarDelegate, tk::SearchControllerDelegate, tk::SearchResultsUpdating
{
    QStringList log;
    bool barWasFirstResponderAtPresent = false;
    void searchBarTextDidBeginEditing(SearchBar *) override { log << "begin"; }
    void searchBarSearchButtonClicked(SearchBar *bar) override
    {
        log << "search:" + bar->text();
        bar->resignFirstResponder();
    }
    void searchBarCancelButtonClicked(SearchBar *) override { log << "cancel"; }
    void textDidChange(SearchBar *, const QString &text) override { log << "text:" + text; }
    void willPresentSearchController(SearchController *) override { log << "willPresent"; }
    void didPresentSearchController(SearchController *c) override
    {
        log << "didPresent";
        // Records focus at the moment presentation completes, which shows focus is given before
        // didPresent runs.
        barWasFirstResponderAtPresent = c->searchBar()->isFirstResponder();
    }
    void updateSearchResultsForSearchController(SearchController *) override { log << "update"; }
};
} // namespace

TEST(SearchControllerTest, ActivationGivesTheBarTheKeyboardAndHooksFire)
{
    SearchScreen screen;
    SearchController controller;
    controller.setDimsBackgroundDuringPresentation(false);
    controller.setDelegate(&screen);
    controller.setSearchResultsUpdater(&screen);
    SearchBar *bar = controller.searchBar();
    bar->setShowsCancelButton(true);
    bar->setDelegate(&screen);
    QWidget window;
    window.resize(375, 100);
    bar->setParent(&window);
    bar->setGeometry(0, 0, 375, 44);
    window.show();

    EXPECT_FALSE(controller.isActive());
    EXPECT_FALSE(controller.dimsBackgroundDuringPresentation());
    EXPECT_TRUE(bar->cancelButton()->isVisible());
    // Active at once, while focus waits for the presentation to finish.
    controller.setActive(true);
    EXPECT_TRUE(controller.isActive());
    EXPECT_FALSE(bar->isFirstResponder()); // presentation completes later
    TARN_WAIT_UNTIL(screen.log.contains("didPresent"));
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_TRUE(screen.barWasFirstResponderAtPresent);
    EXPECT_EQ(screen.log.indexOf("willPresent"), 0);
    EXPECT_TRUE(screen.log.contains("begin"));

    // Typing, then the search key.
    screen.log.clear();
    // A commit string inserts text as an input method would, which fires both the text change and
    // the results update.
    QInputMethodEvent typing;
    typing.setCommitString("运单 1");
    QApplication::sendEvent(bar->textField(), &typing);
    EXPECT_EQ(bar->text(), "运单 1");
    EXPECT_TRUE(screen.log.contains("text:运单 1"));
    EXPECT_TRUE(screen.log.contains("update"));
    QTest::keyClick(bar->textField(), Qt::Key_Return);
    EXPECT_TRUE(screen.log.contains("search:运单 1"));
    EXPECT_FALSE(bar->isFirstResponder());

    // Tapping into the bar again begins editing; cancel is reported.
    screen.log.clear();
    // The controller is still active, so a tap only begins editing: "begin" is the sole entry.
    QTest::mouseClick(bar->textField(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_EQ(screen.log, QStringList{"begin"});
    QTest::mouseClick(bar->cancelButton(), Qt::LeftButton, {}, bar->cancelButton()->rect().center());
    EXPECT_TRUE(screen.log.contains("cancel"));

    controller.setActive(false);
    EXPECT_FALSE(controller.isActive());
    EXPECT_FALSE(bar->isFirstResponder());
}

// Activating and deactivating at once drops the pending presentation: no didPresent, and the bar
// never gets focus.
TEST(SearchControllerTest, DeactivatedBeforePresentationCompletesDoesNotTakeTheKeyboard)
{
    SearchScreen screen;
    SearchController controller;
    controller.setDelegate(&screen);
    QWidget window;
    controller.searchBar()->setParent(&window);
    window.show();
    controller.setActive(true);
    controller.setActive(false);
    tarn::test::settle();
    EXPECT_FALSE(controller.searchBar()->isFirstResponder());
    EXPECT_FALSE(screen.log.contains("didPresent"));
}
