#include "support/UiDriver.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace tarn::test::ui {

namespace {

QList<QWidget *> roots(QWidget *root)
{
    if (root)
        return {root};
    QList<QWidget *> out;
    if (tk::Window *key = tk::Application::shared()->keyWindow())
        out.append(key);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !out.contains(w))
            out.append(w);
    return out;
}

// Depth first, later children (drawn on top) first, so what covers a screen is found before what it covers.
template <typename Pred>
QWidget *search(QWidget *w, const Pred &pred)
{
    if (!w->isVisible())
        return nullptr;
    const auto children = w->children();
    for (int i = children.size() - 1; i >= 0; --i) {
        if (auto *c = qobject_cast<QWidget *>(children[i]); c && !c->isWindow())
            if (QWidget *found = search(c, pred))
                return found;
    }
    return pred(w) ? w : nullptr;
}

template <typename Pred>
QWidget *searchAll(QWidget *root, const Pred &pred)
{
    for (QWidget *r : roots(root))
        if (QWidget *found = search(r, pred))
            return found;
    return nullptr;
}

} // namespace

QWidget *defaultRoot()
{
    const auto all = roots(nullptr);
    return all.isEmpty() ? nullptr : all.first();
}

QWidget *findByName(const QString &name, QWidget *root)
{
    return searchAll(root, [&](QWidget *w) { return w->objectName() == name; });
}

tk::Button *findButton(const QString &titleOrName, QWidget *root)
{
    return qobject_cast<tk::Button *>(searchAll(root, [&](QWidget *w) {
        auto *b = qobject_cast<tk::Button *>(w);
        return b && (b->objectName() == titleOrName || b->currentTitle() == titleOrName);
    }));
}

tk::TextField *findField(const QString &nameOrPlaceholder, QWidget *root)
{
    return qobject_cast<tk::TextField *>(searchAll(root, [&](QWidget *w) {
        auto *f = qobject_cast<tk::TextField *>(w);
        return f && (f->objectName() == nameOrPlaceholder || f->placeholder() == nameOrPlaceholder);
    }));
}

namespace {

// Notes the first widget that a mouse press reaches: the one the window's hit test chose (a press it ignores goes on
// to its parents after).
class PressWitness : public QObject
{
public:
    PressWitness() { QCoreApplication::instance()->installEventFilter(this); }
    ~PressWitness() override { QCoreApplication::instance()->removeEventFilter(this); }
    QPointer<QWidget> receiver;
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            seen = true;
            receiver = static_cast<QWidget *>(watched);
        }
        return false;
    }
};

// Where `pos` of `widget` lies in its window, and that window's handle; adds a failure when no person could press
// there (no window on screen, or a point outside it).
bool windowPoint(QWidget *widget, const QPoint &pos, QWindow **window, QPoint *at)
{
    QWidget *top = widget->window();
    *window = top->windowHandle();
    if (!*window || !top->isVisible()) {
        ADD_FAILURE() << "cannot press " << describe(widget).toStdString() << ": it is in no window on screen";
        return false;
    }
    *at = widget->mapTo(top, pos);
    if (!top->rect().contains(*at)) {
        ADD_FAILURE() << "cannot press " << describe(widget).toStdString() << " at (" << pos.x() << ", " << pos.y()
                      << "): that is outside its window";
        return false;
    }
    return true;
}

// Whether the press that the window gave to `receiver` is one on `widget`; adds a failure naming who got it.
bool landedOn(QWidget *widget, const QString &named, const PressWitness &witness)
{
    QWidget *got = witness.receiver;
    if (got && (got == widget || widget->isAncestorOf(got)))
        return true;
    ADD_FAILURE() << "a press on " << named.toStdString() << " went to "
                  << (witness.seen ? (got ? describe(got).toStdString() : std::string("a widget since gone"))
                                   : std::string("no widget"));
    return false;
}

// Whether the window's hit test at `pos` of `widget` finds the widget or one inside it.
bool reachable(QWidget *widget, const QPoint &pos)
{
    QWidget *top = widget->window();
    const QPoint at = widget->mapTo(top, pos);
    QWidget *hit = top->rect().contains(at) ? top->childAt(at) : nullptr;
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

// When the keyboard's area lies over `pos` of `widget` (not one of its own buttons), its bar's 完成 ends the editing
// first, as a person closes the keyboard to reach what it covers; a press that lands elsewhere then still fails.
void closeKeyboardOver(QWidget *widget, const QPoint &pos)
{
    QWidget *area = tk::KeyboardManager::shared()->keyboardArea();
    if (!area || !area->isVisible() || area == widget || area->isAncestorOf(widget) || reachable(widget, pos))
        return;
    QWidget *top = widget->window();
    const QPoint at = widget->mapTo(top, pos);
    QWidget *hit = top->rect().contains(at) ? top->childAt(at) : nullptr;
    if (hit && (hit == area || area->isAncestorOf(hit)))
        closeKeyboard();
}

} // namespace

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QStringList parts;
    int depth = 0;
    for (const QWidget *w = widget; w && depth < 4; w = w->parentWidget(), ++depth) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            part += QStringLiteral(" '%1'").arg(w->objectName());
        parts.append(part);
    }
    return parts.join(QStringLiteral(" in "));
}

namespace {

// The press of a tap or a drag: the keyboard closed when it covers the point, then the button pressed on the window
// at the widget's point. Answers whether it went down on the window; `landed` whether the widget (or one inside it)
// got it.
bool pressAt(QWidget *widget, const QPoint &pos, QPointer<QWindow> *window, QPoint *at, bool *landed)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    QPointer<QWidget> alive(widget);
    closeKeyboardOver(widget, pos);
    if (!alive || !widget->isVisible() || !widget->isEnabled())
        return false;
    QWindow *target = nullptr;
    if (!windowPoint(widget, pos, &target, at))
        return false;
    *window = target;
    const QString named = describe(widget);
    PressWitness witness;
    QTest::mousePress(target, Qt::LeftButton, {}, *at);
    *landed = alive && landedOn(alive, named, witness);
    return true;
}

} // namespace

bool tapAt(QWidget *widget, const QPoint &pos)
{
    QPointer<QWindow> window;
    QPoint at;
    bool landed = false;
    if (!pressAt(widget, pos, &window, &at, &landed))
        return false;
    if (window)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    return landed;
}

bool tap(QWidget *widget) { return widget && tapAt(widget, widget->rect().center()); }

bool tapDirectly(QWidget *widget, const QPoint &pos)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    QPointer<QWidget> guard(widget);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    if (guard)
        QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    return true;
}

bool drag(QWidget *widget, const QPoint &from, const QPoint &to, int steps)
{
    QPointer<QWindow> window;
    QPoint at;
    bool landed = false;
    if (!pressAt(widget, from, &window, &at, &landed))
        return false;
    // The finger moves on the screen: from where it went down, whatever the widget does meanwhile.
    const QPoint delta = to - from;
    steps = qMax(1, steps);
    for (int i = 1; i <= steps && window; ++i)
        QTest::mouseMove(window, at + delta * i / steps);
    if (window)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + delta);
    return landed;
}

bool closeKeyboard()
{
    QWidget *area = tk::KeyboardManager::shared()->keyboardArea();
    if (!area || !area->isVisible())
        return false;
    auto *done = area->findChild<tk::Button *>(QStringLiteral("keyboardDoneButton"));
    return done && tap(done);
}

bool tap(const QString &titleOrName, QWidget *root)
{
    if (tk::Button *b = findButton(titleOrName, root))
        return tap(b);
    return tap(findByName(titleOrName, root));
}

bool type(tk::TextField *field, const QString &text, bool append)
{
    if (!field || !tap(field) || !field->isFirstResponder())
        return false;
    if (!append) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        QTest::keyClick(field, Qt::Key_End);
    }
    // Latin-1 text as key strokes; other text (Chinese) as an input method's commit, as a phone keyboard does.
    QString pending;
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(pending);
        QApplication::sendEvent(field, &event);
        pending.clear();
    };
    for (QChar c : text) {
        if (c.unicode() < 0x80 && c.isPrint()) {
            flush();
            QTest::keyClick(field, c.toLatin1());
        } else {
            pending.append(c);
        }
    }
    flush();
    return true;
}

bool type(const QString &fieldNameOrPlaceholder, const QString &text, QWidget *root)
{
    return type(findField(fieldNameOrPlaceholder, root), text);
}

bool pressReturn(tk::TextField *field)
{
    if (!field || !field->isVisible())
        return false;
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

quint64 sendKey(QWindow *window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                quint64 stamp)
{
    // Far above the milliseconds QTest stamps its own keys with, so no stamp here is ever one of theirs.
    static quint64 last = quint64(1) << 40;
    if (stamp == 0)
        stamp = last += 1000;
    QString text;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        if (const char ascii = QTest::keyToAscii(key))
            text = QString(QChar::fromLatin1(ascii));
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    event.setTimestamp(stamp);
    QCoreApplication::sendEvent(window, &event);
    QCoreApplication::processEvents(); // as QTest does after each key
    return stamp;
}

void keyClick(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWindow> alive(window);
    sendKey(window, QEvent::KeyPress, key, modifiers);
    if (alive)
        sendKey(window, QEvent::KeyRelease, key, modifiers);
}

bool selectRow(tk::TableView *table, const tk::IndexPath &indexPath)
{
    if (!table || indexPath.row() >= table->numberOfRowsInSection(indexPath.section()))
        return false;
    table->scrollToRowAtIndexPath(indexPath, tk::TableView::ScrollPosition::None, false);
    tk::TableViewCell *cell = table->cellForRowAtIndexPath(indexPath);
    if (!cell)
        return false;
    table->layoutIfNeeded();
    // Near the left edge, where rows rarely have controls of their own.
    const QPoint at(4, cell->height() / 2);
    // A row brought in at the table's edge can lie under what covers that edge (the keyboard's area): a person
    // scrolls it further in, to the middle.
    if (!reachable(cell, at)) {
        table->scrollToRowAtIndexPath(indexPath, tk::TableView::ScrollPosition::Middle, false);
        cell = table->cellForRowAtIndexPath(indexPath);
        if (!cell)
            return false;
        table->layoutIfNeeded();
    }
    return tapAt(cell, at);
}

bool swipeToDelete(tk::TableView *table, const tk::IndexPath &indexPath, bool confirm)
{
    if (!table)
        return false;
    table->scrollToRowAtIndexPath(indexPath, tk::TableView::ScrollPosition::None, false);
    tk::TableViewCell *cell = table->cellForRowAtIndexPath(indexPath);
    if (!cell || !cell->isVisible())
        return false;
    table->layoutIfNeeded();
    const int y = cell->height() / 2;
    const QPoint start(cell->width() - 20, y);
    QPointer<tk::TableViewCell> alive(cell);
    if (!drag(cell, start, start - QPoint(120, 0), 12) || !alive)
        return false;
    if (!cell->isShowingDeleteConfirmation())
        return false;
    if (confirm)
        tap(cell->deleteConfirmationButton());
    return true;
}

tk::AlertController *visibleAlert() { return tk::AlertController::visibleAlert(); }

bool chooseAlertAction(const QString &title)
{
    tk::AlertController *alert = visibleAlert();
    if (!alert)
        return false;
    tk::AlertAction *action = alert->actionWithTitle(title);
    return action && tap(alert->buttonForAction(action));
}

bool tapTab(tk::TabBarController *tabs, int index)
{
    if (!tabs)
        return false;
    tk::TabBar *bar = tabs->tabBar();
    const QRect r = bar->itemRect(index);
    return !r.isEmpty() && tapAt(bar, r.center());
}

bool tapBack(tk::NavigationController *navigation)
{
    return navigation && tap(navigation->navigationBar()->backButton());
}

bool tapBarItem(tk::NavigationController *navigation, const QString &titleOrName)
{
    if (!navigation)
        return false;
    tk::NavigationBar *bar = navigation->navigationBar();
    auto views = bar->leftItemViews() + bar->rightItemViews();
    for (QWidget *w : views) {
        auto *b = qobject_cast<tk::Button *>(w);
        if (w->objectName() == titleOrName || (b && b->currentTitle() == titleOrName))
            return tap(w);
    }
    return false;
}

bool tapSegment(tk::SegmentedControl *control, int index)
{
    if (!control)
        return false;
    const QRect r = control->segmentRect(index);
    return !r.isEmpty() && tapAt(control, r.center());
}

tk::ViewController *visibleScreen(tk::ViewController *root)
{
    if (!root) {
        if (tk::Window *key = tk::Application::shared()->keyWindow())
            root = key->rootViewController();
    }
    return root ? tk::ViewController::visibleControllerFrom(root) : nullptr;
}

QString saveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("TARN_SHOTS");
    if (dir.isEmpty() || !widget)
        return {};
    QDir().mkpath(dir);
    settle();
    QWidget *window = widget->window();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    return window->grab().save(path, "PNG") ? path : QString();
}

} // namespace tarn::test::ui
