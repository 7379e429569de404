#pragma once
// The keyboard manager: on from launch without being called. While a text field edits it shows the keyboard
// area at the bottom of the window (the field's input view, or the keyboard's place) with a bar above it:
// previous, next and done, or cancel and done where the field asked for those, and it scrolls the field's
// scroll area so the field stays above the keyboard area (a table gets room below its rows for that; the screen's
// bars never move). The area docks above a shown navigation toolbar, so the form's own buttons stay in reach. A
// multi-line text view gets the same area with a bar of done alone (previous and next move between text fields).
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QWidget;

namespace tk {

class Button;
class TableView;
class TextField;
class TextView;
class ViewController;
class KeyboardManagerPanel;

class KeyboardManager : public QObject
{
    Q_OBJECT
public:
    static KeyboardManager *shared();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Height of the keyboard's place when a field has no input view of its own.
    static constexpr int kKeyboardHeight = 216;
    static constexpr int kBarHeight = 44;

    // A widget shown in place of the keyboard while the field edits (a date picker); the manager keeps it.
    void setInputView(TextField *field, QWidget *inputView);
    QWidget *inputView(const TextField *field) const;

    // The field's bar shows cancel and done instead of previous, next and done; the actions run when those
    // buttons are tapped (the receiver bounds their life), and the field keeps the keyboard unless they end it.
    void addCancelDone(TextField *field, QObject *receiver, std::function<void()> cancelAction,
                       std::function<void()> doneAction);
    bool hasCancelDone(const TextField *field) const;

    // Whether the manager is now asking the field whether it could take the keyboard. A field's delegate checks
    // this in textFieldShouldBeginEditing and then does nothing but answer.
    static bool isProbing(const TextField *field);

    // The view controller that holds a view (its own view or an ancestor's), as fields that open a screen
    // instead of the keyboard look it up; nullptr when none does.
    static ViewController *viewControllerOf(const QWidget *view);

    // The editable fields around the current one in the window, top to bottom then left to right, passing over
    // fields that refuse to begin editing when probed.
    TextField *previousField() const;
    TextField *nextField() const;
    bool goPrevious();
    bool goNext();
    // Done: the current field gives up the keyboard.
    void done();
    // Esc while the editing field shows its input view (a picker) in place of the keyboard: what the bar's cancel
    // does where the field has one, else done. Answers whether a picker was open.
    bool cancelInputView();
    // What the bar's done button does: a field's own done action when it has one, else done().
    void tapDone();

    // The shown bar and keyboard area (nullptr when nothing edits), for screens and tests.
    QWidget *keyboardArea() const;
    Button *previousButton() const;
    Button *nextButton() const;
    Button *doneButton() const;
    Button *cancelButton() const;
    TextField *editingField() const;
    // The text field or text view that edits now.
    QWidget *editingView() const;

private:
    explicit KeyboardManager(QObject *parent = nullptr);
    void responderChanged(QWidget *current);
    void showFor(QWidget *view);
    void hidePanel();
    void keepVisible(QWidget *view);
    // Where the keyboard area's bottom lies for `view`: the window's bottom, or the top of its screen's toolbar.
    int dockBottom(QWidget *view) const;
    QList<TextField *> candidates(TextField *around) const;
    bool canBecomeFirstResponder(TextField *field) const;

    struct CancelDone
    {
        QPointer<QObject> receiver;
        std::function<void()> cancel;
        std::function<void()> done;
    };
    bool m_enabled = true;
    QPointer<TextField> m_field;
    QPointer<QWidget> m_editing; // m_field, or the text view that edits
    QPointer<KeyboardManagerPanel> m_panel;
    QPointer<QWidget> m_scrolled;
    int m_scrolledFrom = 0;
    QPointer<QWidget> m_lifted;
    QPointer<QObject> m_roomAdded;  // the table given room below its rows, and how much
    int m_room = 0;
    QPoint m_liftedFrom;
    QHash<const TextField *, QPointer<QWidget>> m_inputViews;
    QHash<const TextField *, CancelDone> m_cancelDone;
};

} // namespace tk
