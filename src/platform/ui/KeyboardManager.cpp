/*
 * Runs the keyboard bar for the whole application: a startup hook creates the single manager,
 * which listens for first-responder changes and, when a text field or text view takes focus,
 * builds or reuses a panel laid over the bottom of that view's window. showFor picks which bar
 * buttons show, hands the field's registered input view to the panel, docks it above a visible
 * navigation toolbar, then calls keepVisible. keepVisible scrolls, pads a table's bottom inset or
 * lifts a widget so the field clears the panel. Each change is recorded and hidePanel undoes them
 * all when editing ends or the manager is disabled. Input views and cancel/done actions are kept
 * per field and dropped when the field is destroyed.
 */
#include "platform/ui/KeyboardManager.h"

#include "platform/ui/Button.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace tk {

namespace {
// Fields whose delegate is being asked right now by canBecomeFirstResponder; isProbing reads this
// set.
QSet<const TextField *> g_probing;
// Pixels kept between a field's bottom edge and the panel's top in keepVisible.
const int kVisibleMargin = 10;
} // namespace

// The bar and the keyboard's place, laid over the bottom of the window.
class KeyboardManagerPanel : public QWidget
{
public:
    // Builds a column of the bar (fixed at kBarHeight) over the keyboard's place (fixed at
    // kKeyboardHeight); a presented input view is appended below them and the place is hidden.
    explicit KeyboardManagerPanel(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("keyboardArea"));
        setAttribute(Qt::WA_StyledBackground, true);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xD1, 0xD5, 0xDB));
        setPalette(pal);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("keyboardBar"));
        bar->setFixedHeight(KeyboardManager::kBarHeight);
        bar->setAutoFillBackground(true);
        QPalette barPal = bar->palette();
        barPal.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
        bar->setPalette(barPal);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 0, 8, 0);
        previous = makeButton("keyboardPreviousButton", QStringLiteral("上一项"));
        next = makeButton("keyboardNextButton", QStringLiteral("下一项"));
        cancel = makeButton("keyboardCancelButton", QStringLiteral("取消"));
        done = makeButton("keyboardDoneButton", QStringLiteral("完成"));
        // Row order is previous, cancel, next, then a stretch pushing done to the right; showFor
        // hides cancel or previous and next, so at most one of those groups shows.
        row->addWidget(previous);
        row->addWidget(cancel);
        row->addWidget(next);
        row->addStretch(1);
        row->addWidget(done);
        column->addWidget(bar);
        keyboardPlace = new QWidget(this);
        keyboardPlace->setObjectName(QStringLiteral("keyboardPlace"));
        keyboardPlace->setFixedHeight(KeyboardManager::kKeyboardHeight);
        column->addWidget(keyboardPlace);
    }

    // Buttons are parented to the bar; the caller adds them to the bar's row.
    Button *makeButton(const char *name, const QString &title)
    {
        auto *b = new Button(Button::Type::System, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setTitle(title);
        b->setTitleColor(QColor(0x00, 0x7A, 0xFF));
        b->setTitleColor(QColor(0xB0, 0xB0, 0xB0), Button::Disabled);
        return b;
    }

    // Shows the field's input view (or the keyboard's place) under the bar and docks with its bottom at `bottom`.
    void present(QWidget *inputView, int bottom)
    {
        m_bottom = bottom;
        auto *column = static_cast<QVBoxLayout *>(layout());
        // A different earlier input view is detached and unparented, so deleting the panel does
        // not delete it; m_inputViews still holds it.
        if (current && current != inputView) {
            column->removeWidget(current);
            current->hide();
            current->setParent(nullptr);
        }
        current = inputView;
        if (inputView) {
            inputView->setParent(this);
            column->addWidget(inputView);
            inputView->show();
        }
        // With an input view in place the panel's height becomes bar plus that view instead of bar
        // plus the keyboard's place.
        keyboardPlace->setVisible(!inputView);
        dock();
        show();
        raise();
    }

    // Hands the input view back (it stays the field's, hidden).
    void release()
    {
        if (current) {
            layout()->removeWidget(current);
            current->hide();
            current->setParent(nullptr);
            current = nullptr;
        }
        hide();
    }

    void dock()
    {
        QWidget *window = parentWidget();
        if (!window)
            return;
        // Height under the bar is the larger of the input view's minimum and hinted heights, or
        // kKeyboardHeight without one; a result of 0 or less also falls back to kKeyboardHeight.
        // Example: a picker hinting 180 gives h = 44 + 180 = 224.
        const int inputHeight = current ? qMax(current->minimumHeight(), current->sizeHint().height())
                                        : KeyboardManager::kKeyboardHeight;
        const int h = KeyboardManager::kBarHeight + (inputHeight > 0 ? inputHeight : KeyboardManager::kKeyboardHeight);
        // A bottom of 0 or less means the window's bottom; a bottom below the window is clamped to
        // its height.
        const int bottom = m_bottom > 0 ? qMin(m_bottom, window->height()) : window->height();
        setGeometry(0, bottom - h, window->width(), h);
    }

    // Bottom edge from the last present, in window coordinates; dock reads it again each time.
    int m_bottom = 0;

    QWidget *bar = nullptr;
    QWidget *keyboardPlace = nullptr;
    // A QPointer, so an input view destroyed elsewhere reads as null here.
    QPointer<QWidget> current;
    Button *previous = nullptr;
    Button *next = nullptr;
    Button *cancel = nullptr;
    Button *done = nullptr;
};

namespace {
void startKeyboardManager()
{
    // Creating the singleton is enough: its constructor subscribes to focus changes.
    KeyboardManager::shared();
}
} // namespace
// On from launch: the application object starts it; no screen needs to call it.
Q_COREAPP_STARTUP_FUNCTION(startKeyboardManager)

KeyboardManager::KeyboardManager(QObject *parent) : QObject(parent)
{
    // Every first-responder change goes through responderChanged; the previous responder is
    // ignored.
    connect(FirstResponder::instance(), &FirstResponder::changed, this,
            [this](QWidget *current, QWidget *) { responderChanged(current); });
}

KeyboardManager *KeyboardManager::shared()
{
    // Made on the first call, with no parent, and kept for the rest of the run.
    static KeyboardManager *manager = new KeyboardManager;
    return manager;
}

void KeyboardManager::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Disabling hides the panel and undoes scroll, inset and lift; enabling re-checks the current
    // responder so a field already focused gets the panel at once.
    if (!enabled)
        hidePanel();
    else
        responderChanged(FirstResponder::current());
}

void KeyboardManager::setInputView(TextField *field, QWidget *inputView)
{
    if (!field)
        return;
    // A replaced input view is deleted only when it has no parent, so one now shown in the panel
    // is kept; setting the same view again keeps it.
    if (QWidget *old = m_inputViews.value(field); old && old != inputView && !old->parent())
        old->deleteLater();
    // Listed fields are watched already (Qt refuses a unique connection to a lambda, so the list is the check).
    const bool watched = m_inputViews.contains(field);
    m_inputViews.insert(field, inputView);
    if (inputView) {
        // The view stays hidden and parentless until present() reparents it into the panel.
        inputView->hide();
        inputView->setParent(nullptr);
    }
    // The manager owns the view with the field: it goes when the field goes.
    if (!watched) {
        // Connected once per field: on destruction its input view leaves the panel if shown and is
        // deleted, and its cancel/done entry goes too.
        connect(field, &QObject::destroyed, this, [this, field] {
            if (QWidget *view = m_inputViews.take(field)) {
                if (m_panel && m_panel->current == view)
                    m_panel->release();
                delete view;
            }
            m_cancelDone.remove(field);
        });
    }
    // When this field edits now, the panel is shown again at once with the new view.
    if (m_field == field)
        showFor(field);
}

QWidget *KeyboardManager::inputView(const TextField *field) const
{
    return m_inputViews.value(field);
}

void KeyboardManager::addCancelDone(TextField *field, QObject *receiver, std::function<void()> cancelAction,
                                    std::function<void()> doneAction)
{
    if (!field)
        return;
    // A second call for the same field replaces the earlier actions.
    m_cancelDone.insert(field, CancelDone{QPointer<QObject>(receiver), std::move(cancelAction), std::move(doneAction)});
    connect(field, &QObject::destroyed, this, [this, field] { m_cancelDone.remove(field); });
    if (m_field == field)
        showFor(field);
}

bool KeyboardManager::hasCancelDone(const TextField *field) const
{
    return m_cancelDone.contains(field);
}

bool KeyboardManager::isProbing(const TextField *field)
{
    return g_probing.contains(field);
}

ViewController *KeyboardManager::viewControllerOf(const QWidget *view)
{
    return ViewController::of(view);
}

bool KeyboardManager::canBecomeFirstResponder(TextField *field) const
{
    // Disabled, hidden or read-only fields are refused; a field without a delegate is accepted.
    if (!field || !field->isEnabled() || !field->isVisible() || field->isReadOnly())
        return false;
    TextFieldDelegate *delegate = field->delegate();
    if (!delegate)
        return true;
    // The field is marked as probed only for the length of the delegate call; a delegate with no
    // answer (nullopt) counts as yes.
    g_probing.insert(field);
    const std::optional<bool> answer = delegate->textFieldShouldBeginEditing(field);
    g_probing.remove(field);
    return answer.value_or(true);
}

QList<TextField *> KeyboardManager::candidates(TextField *around) const
{
    QList<TextField *> fields;
    if (!around)
        return fields;
    QWidget *window = around->window();
    // The current field is kept even when hidden or disabled so indexOf finds it; others must be
    // visible and enabled.
    for (TextField *f : window->findChildren<TextField *>()) {
        if (f == around || (f->isVisible() && f->isEnabled()))
            fields << f;
    }
    // Sorted by top-left corner in window coordinates, higher first, then leftmost; fields at
    // (20,100), (200,100) and (20,60) order as (20,60), (20,100), (200,100).
    std::stable_sort(fields.begin(), fields.end(), [window](TextField *a, TextField *b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return fields;
}

TextField *KeyboardManager::previousField() const
{
    const QList<TextField *> fields = candidates(m_field);
    // When m_field is not in the list indexOf gives -1, the loop starts at -2 and the result is
    // nullptr.
    for (qsizetype i = fields.indexOf(m_field.data()) - 1; i >= 0; --i) {
        if (canBecomeFirstResponder(fields[i]))
            return fields[i];
    }
    return nullptr;
}

TextField *KeyboardManager::nextField() const
{
    const QList<TextField *> fields = candidates(m_field);
    const qsizetype index = fields.indexOf(m_field.data());
    // index >= 0 stops the walk at once when the current field is not in the list.
    for (qsizetype i = index + 1; index >= 0 && i < fields.size(); ++i) {
        if (canBecomeFirstResponder(fields[i]))
            return fields[i];
    }
    return nullptr;
}

bool KeyboardManager::goPrevious()
{
    TextField *target = previousField();
    // False when no field qualifies or the target refuses to become first responder.
    return target && target->becomeFirstResponder();
}

bool KeyboardManager::goNext()
{
    TextField *target = nextField();
    return target && target->becomeFirstResponder();
}

void KeyboardManager::done()
{
    // A text field comes first; a text view is reached through m_editing only when no field edits.
    if (m_field)
        m_field->resignFirstResponder();
    else if (auto *textView = qobject_cast<TextView *>(m_editing.data()))
        textView->resignFirstResponder();
}

bool KeyboardManager::cancelInputView()
{
    // True only while the panel shows and its current widget is this field's registered input
    // view; a field on the plain keyboard's place answers false.
    if (!m_field || !keyboardArea() || !m_panel->current || m_panel->current != m_inputViews.value(m_field))
        return false;
    auto it = m_cancelDone.constFind(m_field);
    // A cancel action whose receiver is gone is skipped and the field resigns instead.
    if (it != m_cancelDone.cend() && it->receiver && it->cancel)
        it->cancel();
    else
        done();
    return true;
}

void KeyboardManager::tapDone()
{
    if (!m_field) {
        done(); // a text view
        return;
    }
    // A field with registered actions never falls through to done(): with a dead receiver or no
    // done action the tap does nothing and the field keeps editing.
    auto it = m_cancelDone.constFind(m_field);
    if (it != m_cancelDone.cend()) {
        if (it->receiver && it->done)
            it->done();
        return;
    }
    done();
}

void KeyboardManager::responderChanged(QWidget *current)
{
    // Focus on anything other than a text field or text view, null included, hides the panel and
    // restores what keepVisible moved.
    if (!m_enabled || !(qobject_cast<TextField *>(current) || qobject_cast<TextView *>(current))) {
        hidePanel();
        return;
    }
    showFor(current);
}

void KeyboardManager::showFor(QWidget *view)
{
    auto *field = qobject_cast<TextField *>(view);
    // m_field is null for a text view; m_editing holds either kind.
    m_field = field;
    m_editing = view;
    QWidget *window = view->window();
    // A panel belongs to one window; editing in another window deletes it and a new one is built
    // there.
    if (m_panel && m_panel->parentWidget() != window) {
        m_panel->release();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    if (!m_panel) {
        m_panel = new KeyboardManagerPanel(window);
        // Buttons are connected only when the panel is made, so a reused panel gets no second
        // connection.
        connect(m_panel->previous, &Button::touchUpInside, this, [this] { goPrevious(); });
        connect(m_panel->next, &Button::touchUpInside, this, [this] { goNext(); });
        connect(m_panel->done, &Button::touchUpInside, this, [this] { tapDone(); });
        // The bar's cancel runs only the field's own action; unlike cancelInputView it never falls
        // back to done().
        connect(m_panel->cancel, &Button::touchUpInside, this, [this] {
            if (!m_field)
                return;
            auto it = m_cancelDone.constFind(m_field);
            if (it != m_cancelDone.cend() && it->receiver && it->cancel)
                it->cancel();
        });
    }
    // A text view shows done alone; a field with cancel/done shows cancel and done; any other
    // field shows previous, next and done, each enabled only when a neighbour passes the probe.
    const bool cancelDone = field && m_cancelDone.contains(field);
    m_panel->cancel->setVisible(cancelDone);
    m_panel->previous->setVisible(field && !cancelDone);
    m_panel->next->setVisible(field && !cancelDone);
    if (field && !cancelDone) {
        m_panel->previous->setEnabled(previousField() != nullptr);
        m_panel->next->setEnabled(nextField() != nullptr);
    }
    // Presented first because keepVisible measures against the panel's docked geometry.
    m_panel->present(field ? m_inputViews.value(field) : nullptr, dockBottom(view));
    keepVisible(view);
}

int KeyboardManager::dockBottom(QWidget *view) const
{
    QWidget *window = view->window();
    int bottom = window->height();
    // The form's own buttons in its navigation toolbar (下一步, 保存) stay in reach: the keyboard docks above them.
    ViewController *screen = viewControllerOf(view);
    NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    if (navigation && !navigation->isToolbarHidden()) {
        Toolbar *toolbar = navigation->toolbar();
        // The toolbar counts only when visible and in the field's own window; a window 800 high
        // with the toolbar at y 756 docks at 756.
        if (toolbar->isVisible() && toolbar->window() == window)
            bottom = qMin(bottom, toolbar->mapTo(window, QPoint(0, 0)).y());
    }
    return bottom;
}

void KeyboardManager::hidePanel()
{
    m_field = nullptr;
    m_editing = nullptr;
    if (m_panel)
        m_panel->release();
    // The screen and its scroll area go back to where they were before the keyboard came.
    if (m_lifted)
        m_lifted->move(m_liftedFrom);
    m_lifted = nullptr;
    // A table that is being destroyed (a field of it ending hides the panel) is no table any more: nothing to give back.
    if (auto *table = qobject_cast<TableView *>(m_roomAdded.data())) {
        QMargins inset = table->contentInset();
        // Takes back exactly the inset added over the keepVisible calls, leaving the table's other
        // inset as it is.
        inset.setBottom(inset.bottom() - m_room);
        table->setContentInset(inset);
    }
    m_roomAdded = nullptr;
    m_room = 0;
    // The scroll value goes back to the one saved before the first keyboard scroll.
    if (m_scrolled) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(m_scrolled.data()))
            area->verticalScrollBar()->setValue(m_scrolledFrom);
    }
    m_scrolled = nullptr;
}

void KeyboardManager::keepVisible(QWidget *field)
{
    if (!m_panel)
        return;
    QWidget *window = field->window();
    // The field's bottom must stay above this y in window coordinates: panel top minus
    // kVisibleMargin.
    const int limit = m_panel->geometry().top() - kVisibleMargin;
    // Measured again after each step, as scrolling and lifting move the field; a field bottom at
    // 600 under a panel top at 540 gives 600 - 530 = 70.
    auto overlap = [&] { return field->mapTo(window, QPoint(0, field->height())).y() - limit; };
    if (overlap() <= 0)
        return;
    // First the nearest scroll area scrolls as far as it can; a table first gets room below its rows for it.
    QAbstractScrollArea *area = nullptr;
    // The nearest QAbstractScrollArea ancestor below the window.
    for (QWidget *w = field->parentWidget(); w && w != window && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(w);
    if (area) {
        // Only the first area scrolled is recorded, with its value from before any keyboard
        // scroll.
        if (!m_scrolled) {
            m_scrolled = area;
            m_scrolledFrom = area->verticalScrollBar()->value();
        }
        QScrollBar *bar = area->verticalScrollBar();
        auto *table = qobject_cast<TableView *>(area);
        // How far the scroll would run past the bar's maximum: value 100, overlap 70, maximum 120
        // gives 50 more pixels of bottom inset.
        const int missing = bar->value() + overlap() - bar->maximum();
        // Room goes to one table only until hidePanel; each growth adds to m_room, which hidePanel
        // removes.
        if (table && missing > 0 && (!m_roomAdded || m_roomAdded == table)) {
            m_roomAdded = table;
            m_room += missing;
            QMargins inset = table->contentInset();
            inset.setBottom(inset.bottom() + missing);
            table->setContentInset(inset);
        }
        // QScrollBar keeps the value within its range, so a non-table area scrolls only as far as
        // it can.
        bar->setValue(bar->value() + overlap());
    }
    // What scrolling could not do, lifting the scroll area does; the screen's bars stay where they are, over it.
    const int rest = overlap();
    if (rest <= 0)
        return;
    // Without a scroll area the field's ancestor that sits directly in the window is lifted.
    QWidget *lifted = area;
    if (!lifted) {
        lifted = field;
        while (lifted->parentWidget() && lifted->parentWidget() != window)
            lifted = lifted->parentWidget();
    }
    // Nothing is lifted when the field itself sits directly in the window.
    if (lifted == field || lifted == m_panel)
        return;
    // The position before the first lift is kept, and hidePanel restores it.
    if (!m_lifted) {
        m_lifted = lifted;
        m_liftedFrom = lifted->pos();
    }
    // The lift stops when the widget's bottom edge reaches the window top: at y 0 with height 300,
    // at most 300.
    const int lift = qMin(rest, lifted->y() + lifted->height());
    lifted->move(lifted->x(), lifted->y() - lift);
    // Raised again so the lifted widget does not cover the panel.
    m_panel->raise();
}

QWidget *KeyboardManager::keyboardArea() const
{
    // Null with no panel or after release hid it; the button accessors below depend on this.
    return (m_panel && m_panel->isVisible()) ? m_panel.data() : nullptr;
}

Button *KeyboardManager::previousButton() const
{
    return keyboardArea() ? m_panel->previous : nullptr;
}

Button *KeyboardManager::nextButton() const
{
    return keyboardArea() ? m_panel->next : nullptr;
}

Button *KeyboardManager::doneButton() const
{
    return keyboardArea() ? m_panel->done : nullptr;
}

Button *KeyboardManager::cancelButton() const
{
    return keyboardArea() ? m_panel->cancel : nullptr;
}

TextField *KeyboardManager::editingField() const { return m_field; }

QWidget *KeyboardManager::editingView() const { return m_editing; }

} // namespace tk

#include "moc_KeyboardManager.cpp"
