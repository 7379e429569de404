/*
 * Builds an alert or action sheet on a dimmed full-screen view and turns taps, keys and outside
 * clicks into a chosen action. Actions are held as guarded pointers parented to the controller.
 * Once the view is loaded, rebuild recreates the box and the action-to-button pairs whenever the
 * message or actions change. chooseAction is the one path for every input: it dismisses before
 * running the handler and guards against re-entry and against the handler destroying the
 * controller.
 */
#include "platform/ui/AlertController.h"

#include "platform/foundation/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tk {

AlertController::AlertController(const QString &title, const QString &message, Style style, QObject *parent)
    : ViewController(parent), m_message(message), m_style(style)
{
    setTitle(title);
    setModalPresentationStyle(PresentationStyle::OverFullScreen);
}

void AlertController::setMessage(const QString &message)
{
    m_message = message;
    if (isViewLoaded())
        rebuild();
}

bool AlertController::addAction(AlertAction *action)
{
    if (!action)
        return false;
    // Only one cancel action is allowed. A refused action is deleted here, so the caller must not
    // use its pointer afterwards.
    if (action->style() == AlertAction::Style::Cancel && cancelAction()) {
        qWarning() << "tk: an alert can have only one cancel action";
        delete action;
        return false;
    }
    // From here on, the controller owns the action and deletes it along with itself.
    action->setParent(this);
    m_actions.append(action);
    // A change in any action resyncs every button's enabled state, skipping pairs whose action or
    // button is gone.
    connect(action, &AlertAction::changed, this, [this] {
        for (auto &pair : m_buttons)
            if (pair.first && pair.second)
                pair.second->setEnabled(pair.first->isEnabled());
    });
    // Before the view loads, loadView builds the buttons; after that, the whole box is rebuilt to
    // include the new action.
    if (isViewLoaded())
        rebuild();
    return true;
}

AlertAction *AlertController::addAction(const QString &title, AlertAction::Style style, AlertAction::Handler handler)
{
    auto *action = new AlertAction(title, style, std::move(handler));
    // Answers nullptr when the action is refused, by which point it has already been deleted.
    return addAction(action) ? action : nullptr;
}

QList<AlertAction *> AlertController::actions() const
{
    // Actions deleted elsewhere leave null guards in m_actions; these are skipped, so callers see
    // only live actions.
    QList<AlertAction *> out;
    for (const auto &a : m_actions)
        if (a)
            out.append(a);
    return out;
}

AlertAction *AlertController::actionWithTitle(const QString &title) const
{
    for (AlertAction *a : actions())
        if (a->title() == title)
            return a;
    return nullptr;
}

AlertAction *AlertController::cancelAction() const
{
    for (AlertAction *a : actions())
        if (a->style() == AlertAction::Style::Cancel)
            return a;
    return nullptr;
}

Button *AlertController::buttonForAction(AlertAction *action) const
{
    for (const auto &pair : m_buttons)
        if (pair.first == action)
            return pair.second;
    return nullptr;
}

// OK (default) with Cancel gives OK, and two enabled default actions give nullptr. A lone
// destructive action is still returned, because the fallback ignores style and enablement;
// chooseAction then refuses it if it is disabled.
AlertAction *AlertController::defaultAction() const
{
    const QList<AlertAction *> all = actions();
    AlertAction *found = nullptr;
    for (AlertAction *a : all) {
        if (a->style() != AlertAction::Style::Default || !a->isEnabled())
            continue;
        if (found)
            return nullptr; // two choices of the same weight: the key takes neither
        found = a;
    }
    if (found)
        return found;
    return all.size() == 1 ? all.first() : nullptr;
}

AlertAction *AlertController::escapeAction() const
{
    if (AlertAction *cancel = cancelAction())
        return cancel;
    const QList<AlertAction *> all = actions();
    return all.size() == 1 ? all.first() : nullptr;
}

bool AlertController::keyPressed(const QKeyEvent &event)
{
    // Copy is checked before the modifier test because its shortcut carries a modifier.
    if (event.matches(QKeySequence::Copy)) {
        // A selectable text (a number to dial by hand) is copied as from any desktop dialog.
        for (Label *label : {m_titleLabel, m_messageLabel}) {
            if (label && label->hasSelectedText()) {
                fd::Pasteboard::general().setText(label->selectedText());
                return true;
            }
        }
        return false;
    }
    // Any modifier other than the keypad one leaves the key unhandled, so Shift+Return or Ctrl+Esc
    // do nothing here.
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        return chooseAction(escapeAction());
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return chooseAction(defaultAction());
    default:
        return false;
    }
}

bool AlertController::chooseAction(const QString &title) { return chooseAction(actionWithTitle(title)); }

bool AlertController::chooseAction(AlertAction *action)
{
    // m_choosing refuses a second choice while one is in progress, such as a double tap or a key
    // pressed from inside the handler.
    if (!action || !actions().contains(action) || !action->isEnabled() || m_choosing)
        return false;
    m_choosing = true;
    QPointer<AlertAction> guard(action);
    // The alert's actions die with it; keep this one until its handler has run.
    action->setParent(nullptr);
    QPointer<AlertController> self(this);
    // Dismissal comes first so the handler runs with the alert already gone. The handler may
    // present another alert or destroy this controller, which the guards detect.
    dismissViewController(true);
    if (guard)
        guard->run();
    // If the controller survived, choosing is allowed again and the action goes back under it.
    // Otherwise nothing owns the action any more, so it is deleted here.
    if (self) {
        m_choosing = false;
        if (guard)
            guard->setParent(this);
    } else {
        delete guard.data();
    }
    return true;
}

AlertController *AlertController::visibleAlert()
{
    // The key window is searched first and then every other top-level window, each from its
    // topmost layer down, so the first alert found is the frontmost one.
    QList<Window *> windows;
    if (Window *key = Application::shared()->keyWindow())
        windows.append(key);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && !windows.contains(window))
            windows.append(window);
    for (Window *window : windows) {
        const auto layers = window->layers();
        for (int i = layers.size() - 1; i >= 0; --i)
            if (auto *alert = qobject_cast<AlertController *>(ViewController::of(layers[i])))
                return alert;
    }
    return nullptr;
}

void AlertController::loadView()
{
    auto *dim = new View;
    // Black at alpha 102 of 255, about 40 percent, dims the screen beneath.
    dim->setBackgroundColor(QColor(0, 0, 0, 102));
    // The filter turns a click on the dim view into the action sheet's cancel action.
    dim->installEventFilter(this);
    setView(dim);
    rebuild();
}

bool AlertController::eventFilter(QObject *watched, QEvent *event)
{
    // A tap outside an action sheet is its cancel action.
    if (watched == viewIfLoaded() && event->type() == QEvent::MouseButtonRelease && m_style == Style::ActionSheet) {
        if (AlertAction *cancel = cancelAction())
            chooseAction(cancel);
        // For a sheet, the release is consumed even when there is no cancel action; for an alert,
        // it goes on to the base filter.
        return true;
    }
    return ViewController::eventFilter(watched, event);
}

void AlertController::rebuild()
{
    QWidget *root = viewIfLoaded();
    if (!root)
        return;
    // The old box, the cancel box and their buttons are removed before rebuilding. The guarded
    // pointers make these deletes do nothing when nothing has been built yet.
    delete m_box.data();
    delete m_cancelBox.data();
    m_buttons.clear();
    // A widget takes only one layout, so the old one must go before the new layout is set on root
    // at the end.
    if (root->layout())
        delete root->layout();

    const bool sheet = m_style == Style::ActionSheet;
    auto *box = new View(root);
    box->setObjectName(QStringLiteral("alertBox"));
    box->setBackgroundColor(QColor(0xF9F9F9));
    box->setCornerRadius(sheet ? 13 : 13);
    box->setClipsToBounds(true);
    m_box = box;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const QString title = this->title();
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(16, 20, 16, 20);
    texts->setSpacing(4);
    m_titleLabel = new Label(title, box);
    m_titleLabel->setObjectName(QStringLiteral("alertTitle"));
    m_titleLabel->setFont(sheet ? Font::boldSystem(13) : Font::boldSystem(17));
    m_titleLabel->setTextColor(sheet ? QColor(0x8F8E94) : QColor(Qt::black));
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setVisible(!title.isEmpty());
    m_messageLabel = new Label(m_message, box);
    m_messageLabel->setObjectName(QStringLiteral("alertMessage"));
    m_messageLabel->setFont(Font::system(13));
    m_messageLabel->setTextColor(sheet ? QColor(0x8F8E94) : QColor(Qt::black));
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setTextAlignment(Qt::AlignCenter);
    m_messageLabel->setVisible(!m_message.isEmpty());
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_messageLabel);
    // The text column is added only when there is a title or message; otherwise it is deleted,
    // because nothing owns it.
    const bool hasText = !title.isEmpty() || !m_message.isEmpty();
    if (hasText)
        column->addLayout(texts);
    else
        delete texts;

    // Makes a button for an action and records the pair in m_buttons. A click reaches chooseAction
    // only while the action is still alive.
    auto makeButton = [this, sheet](AlertAction *action, QWidget *parent) {
        auto *b = new Button(Button::Type::System, parent);
        b->setObjectName(QStringLiteral("alertAction:") + action->title());
        b->setTitle(action->title());
        b->setFixedHeight(sheet ? 57 : 44);
        const bool cancel = action->style() == AlertAction::Style::Cancel;
        b->setTitleFont(cancel ? Font::boldSystem(sheet ? 20 : 17) : Font::system(sheet ? 20 : 17));
        if (action->style() == AlertAction::Style::Destructive)
            b->setTitleColor(QColor(0xFF3B30));
        else
            b->setTitleColor(QColor(0x007AFF));
        b->setTitleColor(QColor(0x8E8E93), Button::Disabled);
        b->setEnabled(action->isEnabled());
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QPointer<AlertAction> guard(action);
        connect(b, &Button::touchUpInside, this, [this, guard] {
            if (guard)
                chooseAction(guard);
        });
        m_buttons.append({action, b});
        return b;
    };

    QList<AlertAction *> ordered = actions();
    // A sheet takes the cancel action out for its own box below. An alert with two actions puts
    // cancel on the left; with any other count, cancel goes last. For example, OK and Cancel
    // become Cancel and OK side by side, and A, Cancel, B become A, B, Cancel stacked.
    AlertAction *cancel = cancelAction();
    if (sheet && cancel)
        ordered.removeAll(cancel);
    else if (!sheet && cancel && ordered.size() != 2) {
        // Stacked alert buttons put cancel last; a pair puts it first.
        ordered.removeAll(cancel);
        ordered.append(cancel);
    } else if (!sheet && cancel && ordered.size() == 2) {
        ordered.removeAll(cancel);
        ordered.prepend(cancel);
    }
    // Only a two-action alert puts its buttons in one row; sheets always stack them.
    const bool sideBySide = !sheet && ordered.size() == 2;
    if (sideBySide) {
        column->addWidget(new LineView(Qt::Horizontal, QColor(0xDBDBDF), -1, box));
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(makeButton(ordered[0], box));
        row->addWidget(new LineView(Qt::Vertical, QColor(0xDBDBDF), -1, box));
        row->addWidget(makeButton(ordered[1], box));
        column->addLayout(row);
    } else {
        for (int i = 0; i < ordered.size(); ++i) {
            // Every button has a separator above it, except the first one when no text precedes
            // it.
            if (hasText || i > 0)
                column->addWidget(new LineView(Qt::Horizontal, QColor(0xDBDBDF), -1, box));
            column->addWidget(makeButton(ordered[i], box));
        }
    }

    auto *outer = new QVBoxLayout(root);
    // The top stretch pushes a sheet to the bottom edge, and the cancel box sits 8 points below
    // the main box.
    if (sheet) {
        outer->setContentsMargins(10, 10, 10, 8);
        outer->setSpacing(8);
        outer->addStretch(1);
        outer->addWidget(box);
        if (cancel) {
            auto *cancelBox = new View(root);
            cancelBox->setObjectName(QStringLiteral("alertCancelBox"));
            cancelBox->setBackgroundColor(Qt::white);
            cancelBox->setCornerRadius(13);
            cancelBox->setClipsToBounds(true);
            auto *l = new QVBoxLayout(cancelBox);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(makeButton(cancel, cancelBox));
            m_cancelBox = cancelBox;
            outer->addWidget(cancelBox);
        }
    } else {
        box->setFixedWidth(270);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addStretch(1);
        // Centred by stretches, not by alignment: the column then asks the box's height for its own 270 points,
        // so a message that wraps there gets all its lines (an aligned item is asked for the whole width).
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(box);
        row->addStretch(1);
        outer->addLayout(row);
        outer->addStretch(1);
    }
}

} // namespace tk

#include "moc_AlertController.cpp"
