#pragma once
// Driving screens as a person would, for tests: tap a button by title or object name, type into a field, select
// or swipe a row, choose an alert action, tap tabs and bar items, wait for a screen, and save a PNG of a window
// to $TARN_SHOTS when it is set. Every press goes to the window at its point, as the window system sends it, so the
// window's own hit test picks the widget that gets it; a press that lands elsewhere than on the widget named (or a
// widget inside it) fails the test and names the widget that got it. A widget that the keyboard's area covers is
// reached as a person does: the keyboard bar's 完成 first.
#include <QEvent>
#include <QString>
#include <QWidget>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"
#include "support/TestSupport.h"

class QWindow;

namespace tk {
class AlertController;
class Button;
class NavigationController;
class SegmentedControl;
class TabBarController;
class TableView;
class TextField;
class Window;
} // namespace tk

namespace tarn::test::ui {

// Where to look when no root is given: the key window, else every visible top-level widget.
QWidget *defaultRoot();

// The first visible widget whose objectName is `name` (depth first), or nullptr.
QWidget *findByName(const QString &name, QWidget *root = nullptr);
template <typename T>
T *find(const QString &name, QWidget *root = nullptr)
{
    return qobject_cast<T *>(findByName(name, root));
}
// The first visible toolkit button whose current title or objectName is `titleOrName`.
tk::Button *findButton(const QString &titleOrName, QWidget *root = nullptr);
// The first visible text field whose objectName or placeholder is `nameOrPlaceholder`.
tk::TextField *findField(const QString &nameOrPlaceholder, QWidget *root = nullptr);

// A click in the middle of a visible, enabled widget (or at `pos`), through its window; answers whether the press
// landed on that widget or one inside it (false, without a failure, for a hidden or disabled widget).
bool tap(QWidget *widget);
bool tapAt(QWidget *widget, const QPoint &pos);
// A click sent to the widget itself, past the window's hit test: only for a test that means to bypass it.
bool tapDirectly(QWidget *widget, const QPoint &pos);
// A press at `from` in the widget, moves in `steps` to `to` (the finger's path on the screen, measured from where it
// went down) and a release there, all through the window; answers whether the press landed on the widget.
bool drag(QWidget *widget, const QPoint &from, const QPoint &to, int steps = 10);
// A widget's class and name, and those of a few of its parents, for a failure's message.
QString describe(const QWidget *widget);
// A tap on the keyboard bar's 完成, as a person closes the keyboard to reach what it or the moved screen hides;
// answers whether the keyboard was up.
bool closeKeyboard();
// Taps the button with that title or object name.
bool tap(const QString &titleOrName, QWidget *root = nullptr);

// Taps the field and types (replacing its text unless `append`); answers whether the field took the text.
bool type(tk::TextField *field, const QString &text, bool append = false);
bool type(const QString &fieldNameOrPlaceholder, const QString &text, QWidget *root = nullptr);
// The Return key in a field.
bool pressReturn(tk::TextField *field);

// A key event sent to `window` as the window system sends it, stamped after every key sent here before unless
// `stamp` is given; answers the stamp. QTest's own window keys carry the clock's milliseconds, so a release and the
// next press could share one, which is how X11 sends a held key's repeat.
quint64 sendKey(QWindow *window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                bool autoRepeat = false, quint64 stamp = 0);
// A press and a release of `key` through `window`, each with a stamp of its own.
void keyClick(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// Taps a row (scrolling it into view first); answers whether the row exists.
bool selectRow(tk::TableView *table, const tk::IndexPath &indexPath);
// Drags a row to the left, then taps its delete button; answers whether the delete button appeared.
bool swipeToDelete(tk::TableView *table, const tk::IndexPath &indexPath, bool confirm = true);

// The alert or action sheet on top, and a tap on one of its actions.
tk::AlertController *visibleAlert();
bool chooseAlertAction(const QString &title);

bool tapTab(tk::TabBarController *tabs, int index);
bool tapBack(tk::NavigationController *navigation);
// A tap on the navigation bar's item with that title (or object name) of the top screen.
bool tapBarItem(tk::NavigationController *navigation, const QString &titleOrName);
bool tapSegment(tk::SegmentedControl *control, int index);

// The screen shown on top from `root` (the key window's root when null).
tk::ViewController *visibleScreen(tk::ViewController *root = nullptr);
template <typename T>
T *waitForScreen(tk::ViewController *root = nullptr, int timeoutMs = 30000)
{
    T *found = nullptr;
    waitUntil(
        [&] {
            found = qobject_cast<T *>(visibleScreen(root));
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

// Saves a PNG of the widget's window as $TARN_SHOTS/<name>.png; answers the path ("" when TARN_SHOTS is unset
// or saving failed).
QString saveShot(QWidget *widget, const QString &name);

} // namespace tarn::test::ui
