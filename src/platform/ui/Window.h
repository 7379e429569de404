#pragma once
// The one window: a top-level widget of the screen's size holding the root view controller's view, with the
// views of presented controllers laid over it as layers.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

#include "platform/ui/ViewController.h"

namespace tk {

class ModalLayer;

class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    ViewController *rootViewController() const { return m_root; }
    // The window owns its root controller; a replaced root is deleted later.
    void setRootViewController(ViewController *controller);
    // Shows the window and makes it the application's key window; the root appears.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Views laid over everything (presented screens, alerts, a vendor's payment sheet); each covers the window,
    // and keys meant for what the top one covers reach nothing. A modal layer (an alert, a sheet) takes the focus
    // as it comes and every key while it is on top; as it goes, the focus goes back to the field that holds the
    // keyboard, else to where it was.
    void addLayer(QWidget *view);
    void removeLayer(QWidget *view);
    QList<QWidget *> layers() const;
    // The modal layer a layer's view stands for (the view itself or its controller), or nullptr.
    static ModalLayer *modalLayerOf(QWidget *view);
    // Whether a modal layer (an alert, a payment sheet) is up; whether one lies over `widget` (a widget of the
    // root screen or of a lower layer).
    bool hasModalLayer() const;
    bool isUnderModalLayer(const QWidget *widget) const;
    // Runs `fn` now when no modal layer is up, else on the loop's turn after the last one has gone: a screen
    // opened meanwhile would open beneath a layer that stays on top. Dropped when `context` goes first.
    void whenNoModalLayer(QObject *context, std::function<void()> fn);

    // The window holding `widget`, or nullptr.
    static Window *of(const QWidget *widget);

    // Esc and Alt+Left (unless a field's picker is open, which Esc cancels): what the shown screen's back button does (its left bar button, else the automatic back),
    // on a screen pushed above the root of its stack; answers whether there was one.
    bool goBack();

    // What the person sees when the system could not open an address (no dialler, no browser): an alert over the
    // key window naming the number or address, selectable, with a button that copies it; once the alerts and
    // sheets up now have gone.
    static void showUnopened(const QString &shown, bool isTel);

signals:
    // A layer came or went (taken off, or deleted): what lies on top of the window may be another now.
    void layersChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placeRoot();
    void presentUnopened(const QString &shown, bool isTel);
    static bool isBackKey(const QKeyEvent *event);
    // A key event for a widget of this window: answers whether it is taken here.
    bool filterKey(QWidget *receiver, QEvent *event);
    // Whether the top layer covers `widget` (the root screen's or a lower layer's).
    bool isBeneathTop(const QWidget *widget) const;
    // Gives the focus back as the modal layer `view` goes.
    void giveFocusBack(QWidget *view, QWidget *before);
    // Whether a key event may reach what is on top now (`top`, or the root screen for null): a key belongs to what
    // was on top when it went down, so its repeats and its release reach nothing once another layer is on top.
    bool keyStaysWith(const QKeyEvent &event, QWidget *top);
    void runAfterModalLayers();

    struct Layer
    {
        QPointer<QWidget> view;
        QPointer<QWidget> focusBefore; // where a modal layer took the focus from
    };

    struct HeldKey
    {
        enum class Went { OnRoot, OnLayer, Elsewhere }; // Elsewhere: before this window saw it
        QPointer<QWidget> top; // the layer on top when the key went down
        Went went = Went::OnRoot;
        quint64 releasedAt = 0; // the stamp of its last plain release; 0 while it is down
    };
    struct Waiting
    {
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    QPointer<ViewController> m_root;
    QList<Layer> m_layers;
    QHash<int, HeldKey> m_heldKeys; // one per key ever pressed: a released key's stamp is kept for its next press
    QList<Waiting> m_waitingForNoModal;
    bool m_waitingForExpose = false;
};

} // namespace tk
