#pragma once
// An alert (centred box) or action sheet (from the bottom) with a title, a message and actions, presented from a
// controller over the window; it never blocks. Choosing an action dismisses the alert, then runs its handler. On
// the desktop the keyboard chooses too (Esc, Return), as in the toolkit's own dialogs, and while it is up no key
// reaches the screen beneath (a modal layer of the window).
#include <QList>
#include <QPointer>

#include "platform/ui/AlertAction.h"
#include "platform/ui/ModalLayer.h"
#include "platform/ui/ViewController.h"

namespace tk {

class Button;
class Label;
class View;

class AlertController : public ViewController, public ModalLayer
{
    Q_OBJECT
public:
    enum class Style { ActionSheet, Alert };

    explicit AlertController(QObject *parent = nullptr) : AlertController(QString(), QString(), Style::Alert, parent) {}
    AlertController(const QString &title, const QString &message, Style style, QObject *parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    Style preferredStyle() const { return m_style; }

    // Takes ownership. A second cancel action is refused (answers false).
    bool addAction(AlertAction *action);
    // Convenience: makes and adds an action.
    AlertAction *addAction(const QString &title, AlertAction::Style style, AlertAction::Handler handler = {});
    QList<AlertAction *> actions() const;
    AlertAction *actionWithTitle(const QString &title) const;
    AlertAction *cancelAction() const;

    // What a tap on an action's button does; answers false for an unknown or disabled action.
    bool chooseAction(AlertAction *action);
    bool chooseAction(const QString &title);
    Button *buttonForAction(AlertAction *action) const;
    // The keys a desktop dialog takes: Esc chooses the cancel action (or the only action), Return, Enter and
    // Space the default one (its buttons take no focus, so no other button can hold it); the copy shortcut copies
    // the text selected in its title or message. Answers whether the key did something.
    bool keyPressed(const QKeyEvent &event) override;
    // Return's action: the only enabled action of the default style, else the only action; nullptr when none.
    AlertAction *defaultAction() const;
    // Esc's action: the cancel action, else the only action; nullptr when none.
    AlertAction *escapeAction() const;

    Label *titleLabel() const { return m_titleLabel; }
    Label *messageLabel() const { return m_messageLabel; }

    // The alert shown on top in the key window (or any window), for tests and the program's own checks.
    static AlertController *visibleAlert();

protected:
    void loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();

    QString m_message;
    Style m_style;
    QList<QPointer<AlertAction>> m_actions;
    QPointer<View> m_box;
    QPointer<View> m_cancelBox;
    Label *m_titleLabel = nullptr;
    Label *m_messageLabel = nullptr;
    QList<QPair<QPointer<AlertAction>, QPointer<Button>>> m_buttons;
    bool m_choosing = false;
};

} // namespace tk
