#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/UrlOpener.h"
#include <QAbstractButton>
#include <QApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QWindow>
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalLayer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TransitionInputGuard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace tk {

Window::Window(QWidget *parent) : QWidget(parent)
{
    resize(Screen::bounds());
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Work that the first frame does not need waits for it, from now on.
    fd::MainQueue::expectFirstFrame();
    TransitionInputGuard::shared();
    qApp->installEventFilter(this);
    static bool toldUnopened = false;
    if (!toldUnopened) {
        toldUnopened = true;
        fd::UrlOpener::instance().setUnopenedHandler(&Window::showUnopened);
    }
}

void Window::showUnopened(const QString &shown, bool isTel)
{
    Window *window = Application::shared()->keyWindow();
    if (!window)
        return;
    // Not over an alert still unanswered: from there it would be the alert's, going with it.
    window->whenNoModalLayer(window, [window, shown, isTel] { window->presentUnopened(shown, isTel); });
}

void Window::presentUnopened(const QString &shown, bool isTel)
{
    ViewController *top = ViewController::visibleControllerFrom(m_root);
    if (!top)
        return;
    // Said, with the number or address to use by hand: selectable, and copied by one tap.
    auto *alert = new AlertController(
        isTel ? QStringLiteral("无法拨打电话") : QStringLiteral("无法打开网页"),
        isTel ? QStringLiteral("本机不能拨号，请用电话拨打：\n%1").arg(shown)
              : QStringLiteral("本机没有可用的浏览器，请在浏览器中打开：\n%1").arg(shown),
        AlertController::Style::Alert);
    alert->setObjectName(QStringLiteral("unopenedAlert"));
    alert->addAction(QStringLiteral("复制"), AlertAction::Style::Default,
                     [shown](AlertAction *) { fd::Pasteboard::general().setText(shown); });
    alert->addAction(QStringLiteral("关闭"), AlertAction::Style::Cancel);
    alert->view();
    if (Label *message = alert->messageLabel())
        message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!top->presentViewController(alert, true))
        delete alert;
}

Window::~Window()
{
    if (Application::shared()->keyWindow() == this)
        Application::shared()->setKeyWindow(nullptr);
    if (m_root) {
        if (auto *v = m_root->viewIfLoaded())
            v->setParent(nullptr);
        delete m_root.data();
    }
}

void Window::setRootViewController(ViewController *controller)
{
    if (m_root == controller)
        return;
    ViewController *old = m_root;
    const bool visible = isVisible();
    if (old && visible)
        old->beginAppearanceTransition(false, false);
    if (controller && visible)
        controller->beginAppearanceTransition(true, false);
    if (old && old->viewIfLoaded()) {
        old->viewIfLoaded()->hide();
        old->viewIfLoaded()->setParent(nullptr);
    }
    m_root = controller;
    if (controller) {
        controller->setParent(this);
        placeRoot();
    }
    if (old && visible)
        old->endAppearanceTransition();
    if (controller && visible)
        controller->endAppearanceTransition();
    if (old) {
        old->setParent(nullptr);
        old->deleteLater();
    }
}

void Window::placeRoot()
{
    if (!m_root)
        return;
    QWidget *v = m_root->view();
    if (v->parentWidget() != this)
        v->setParent(this);
    v->setGeometry(rect());
    v->lower();
    v->show();
}

void Window::makeKeyAndVisible()
{
    Application::shared()->setKeyWindow(this);
    show();
    // The first frame is painted while the window's exposure is handled (at once on some platforms).
    QWindow *handle = windowHandle();
    if (!handle || handle->isExposed())
        fd::MainQueue::firstFrameShown();
    else {
        m_waitingForExpose = true;
        handle->installEventFilter(this);
    }
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // Seen before any widget of this window: a list or a field would take Left for itself.
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == this)
            return filterKey(widget, event);
        return false;
    default:
        break;
    }
    if (m_waitingForExpose && event->type() == QEvent::Expose && watched == windowHandle()
        && windowHandle()->isExposed()) {
        m_waitingForExpose = false;
        watched->removeEventFilter(this);
        fd::MainQueue::firstFrameShown();
    }
    return QWidget::eventFilter(watched, event);
}

bool Window::filterKey(QWidget *receiver, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const auto *key = event->type() != QEvent::InputMethod ? static_cast<const QKeyEvent *>(event) : nullptr;
    const QList<QWidget *> shown = layers();
    QWidget *top = shown.isEmpty() ? nullptr : shown.last();
    if (key && !keyStaysWith(*key, top)) {
        // Held down from before what is on top now came (Space that paid on a sheet, then repeated over the alert
        // the payment brought): its repeats and its release act on nothing.
        event->accept();
        return true;
    }
    if (ModalLayer *modal = modalLayerOf(top)) {
        // An alert or a sheet on top takes every key, wherever the focus is: its keys choose, and nothing
        // beneath it types, moves the focus or goes back.
        if (press)
            modal->keyPressed(*key);
        event->accept();
        return true;
    }
    if (press && key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) {
        // Esc on an open picker is its 取消, as on a desktop drop-down; the next Esc acts on the screen.
        KeyboardManager *keyboard = KeyboardManager::shared();
        QWidget *editing = keyboard->editingField();
        if (editing && editing->window() == this && !isBeneathTop(editing) && keyboard->cancelInputView()) {
            event->accept();
            return true;
        }
    }
    if (!shown.isEmpty() && isBeneathTop(receiver)) {
        // A presented screen covers the window: what it covers types nothing; the back keys still take the shown
        // screen back.
        if (press && isBackKey(key))
            goBack();
        event->accept();
        return true;
    }
    if (press && isBackKey(key) && goBack()) {
        event->accept();
        return true;
    }
    return false;
}

bool Window::keyStaysWith(const QKeyEvent &event, QWidget *top)
{
    using Went = HeldKey::Went;
    const bool press = event.type() == QEvent::KeyPress;
    const quint64 stamp = event.timestamp();
    auto held = m_heldKeys.find(event.key());
    bool repeat = event.isAutoRepeat();
    // X11 sends a held key's repeat as a release and a press with one stamp. When the press is not queued yet as
    // the release is read, both come unflagged: a press stamped as the release before it is still that hold.
    if (press && !repeat && stamp != 0 && held != m_heldKeys.end() && held->releasedAt == stamp)
        repeat = true;
    if (press && !repeat) {
        m_heldKeys.insert(event.key(), HeldKey{top, top ? Went::OnLayer : Went::OnRoot, 0});
        return true;
    }
    if (held == m_heldKeys.end())
        held = m_heldKeys.insert(event.key(), HeldKey{nullptr, Went::Elsewhere, 0});
    bool same = false;
    switch (held->went) {
    case Went::OnLayer:
        same = held->top && held->top == top;
        break;
    case Went::OnRoot:
        same = !top;
        break;
    case Went::Elsewhere:
        // Down in another window: its repeats are no layer's; its release is nobody's to keep.
        same = !repeat || !top;
        break;
    }
    held->releasedAt = !press && !event.isAutoRepeat() ? stamp : 0;
    return same;
}

bool Window::isBeneathTop(const QWidget *widget) const
{
    const QList<QWidget *> shown = layers();
    if (shown.isEmpty())
        return false;
    const auto inside = [widget](const QWidget *view) { return view && (view == widget || view->isAncestorOf(widget)); };
    if (m_root && inside(m_root->viewIfLoaded()))
        return true;
    for (int i = 0; i + 1 < shown.size(); ++i)
        if (inside(shown[i]))
            return true;
    return false;
}

bool Window::isBackKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier)
           || (event->key() == Qt::Key_Left && modifiers == Qt::AltModifier);
}

namespace {
QAbstractButton *buttonIn(QWidget *view)
{
    if (!view || !view->isVisible())
        return nullptr;
    if (auto *button = qobject_cast<QAbstractButton *>(view))
        return button;
    return view->findChild<QAbstractButton *>();
}
} // namespace

bool Window::goBack()
{
    ViewController *top = ViewController::visibleControllerFrom(m_root);
    NavigationController *navigation = top ? top->navigationController() : nullptr;
    if (!navigation || navigation->topViewController() != top || navigation->viewControllers().size() < 2)
        return false;
    if (navigation->isNavigationBarHidden())
        return false;
    // A left item stands for the back button; an empty one (the back button suppressed) leaves no way back.
    NavigationBar *bar = navigation->navigationBar();
    const QList<QWidget *> left = bar->leftItemViews();
    QAbstractButton *back = left.isEmpty() ? nullptr : buttonIn(left.first());
    if (!back && bar->isBackButtonShown())
        back = bar->backButton();
    if (!back || !back->isEnabled())
        return false;
    back->click();
    return true;
}

bool Window::isKeyWindow() const { return Application::shared()->keyWindow() == this; }

void Window::addLayer(QWidget *view)
{
    if (!view)
        return;
    QPointer<QWidget> before;
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i) {
        if (m_layers[i].view == view)
            before = m_layers.takeAt(i).focusBefore;
        else if (!m_layers[i].view)
            m_layers.removeAt(i);
    }
    m_layers.append({view, before});
    view->setParent(this);
    view->setGeometry(rect());
    view->raise();
    view->show();
    // One deleted without being taken off is gone from the layers too.
    connect(view, &QObject::destroyed, this, [this] { fd::MainQueue::async(this, [this] { emit layersChanged(); }); });
    if (!modalLayerOf(view)) {
        emit layersChanged();
        return;
    }
    // A modal layer deleted without being taken off lets what waits for it go as well.
    connect(view, &QObject::destroyed, this, [this] {
        if (!m_waitingForNoModal.isEmpty())
            fd::MainQueue::async(this, [this] { runAfterModalLayers(); });
    });
    // The window's own focus, not the application's: offscreen a window may hold it without being active.
    QWidget *focus = focusWidget();
    if (!before && focus && focus != view && !view->isAncestorOf(focus))
        m_layers.last().focusBefore = focus;
    // Its keys, and an input method's text, go to the layer now, no longer into a field beneath; taken as a popup
    // takes it, so the field keeps its selection for when the focus comes back.
    view->setFocus(Qt::PopupFocusReason);
    emit layersChanged();
}

void Window::removeLayer(QWidget *view)
{
    QPointer<QWidget> before;
    bool found = false;
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i) {
        if (view && m_layers[i].view == view) {
            before = m_layers.takeAt(i).focusBefore;
            found = true;
        } else if (!m_layers[i].view) {
            m_layers.removeAt(i);
        }
    }
    if (!found)
        return;
    // A layer above that took the focus from inside this one gives it back to where this one took it from.
    for (Layer &layer : m_layers)
        if (layer.focusBefore && (layer.focusBefore == view || view->isAncestorOf(layer.focusBefore)))
            layer.focusBefore = before;
    if (modalLayerOf(view))
        giveFocusBack(view, before);
    emit layersChanged();
    if (!m_waitingForNoModal.isEmpty() && !hasModalLayer())
        fd::MainQueue::async(this, [this] { runAfterModalLayers(); });
}

bool Window::hasModalLayer() const
{
    for (const Layer &layer : m_layers)
        if (modalLayerOf(layer.view))
            return true;
    return false;
}

bool Window::isUnderModalLayer(const QWidget *widget) const
{
    const auto inside = [widget](const QWidget *view) { return view && (view == widget || view->isAncestorOf(widget)); };
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i) {
        if (inside(m_layers[i].view))
            return false;
        if (modalLayerOf(m_layers[i].view))
            return true;
    }
    return false;
}

void Window::whenNoModalLayer(QObject *context, std::function<void()> fn)
{
    if (!fn)
        return;
    if (!hasModalLayer()) {
        fn();
        return;
    }
    m_waitingForNoModal.append({QPointer<QObject>(context), std::move(fn)});
}

void Window::runAfterModalLayers()
{
    // A layer that came on the way (an alert of the same turn) keeps them waiting.
    while (!m_waitingForNoModal.isEmpty() && !hasModalLayer()) {
        Waiting next = m_waitingForNoModal.takeFirst();
        if (next.context)
            next.fn();
    }
}

void Window::giveFocusBack(QWidget *view, QWidget *before)
{
    QWidget *now = focusWidget();
    const bool held = now && (now == view || view->isAncestorOf(now));
    // The focus moved on while the layer was up (a field beneath began editing): it stays where it went.
    if (now && !held)
        return;
    const QList<QWidget *> shown = layers();
    QWidget *top = shown.isEmpty() ? nullptr : shown.last();
    const auto canTake = [&](QWidget *w) {
        return w && w->window() == this && w->isVisible() && w->isEnabled() && w != view && !view->isAncestorOf(w)
               && (!top || w == top || top->isAncestorOf(w));
    };
    // The field that holds the keyboard first, as a dismissed screen gives it back: a tap on a button in a list
    // can have taken the focus from it before the layer came. Then where the focus was; then a modal layer
    // still on top.
    QWidget *target = nullptr;
    for (QWidget *candidate : {FirstResponder::current(), before, modalLayerOf(top) ? top : nullptr}) {
        if (canTake(candidate)) {
            target = candidate;
            break;
        }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else if (held)
        now->clearFocus(); // rather than Qt's next widget in the chain, as the layer hides
}

QList<QWidget *> Window::layers() const
{
    QList<QWidget *> out;
    for (const Layer &l : m_layers) {
        if (l.view)
            out.append(l.view);
    }
    return out;
}

ModalLayer *Window::modalLayerOf(QWidget *view)
{
    if (!view)
        return nullptr;
    if (auto *layer = dynamic_cast<ModalLayer *>(view))
        return layer;
    ViewController *controller = ViewController::of(view);
    return controller && controller->viewIfLoaded() == view ? dynamic_cast<ModalLayer *>(controller) : nullptr;
}

Window *Window::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<const Window *>(w))
            return const_cast<Window *>(window);
    }
    return nullptr;
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root && m_root->viewIfLoaded())
        m_root->viewIfLoaded()->setGeometry(rect());
    for (QWidget *l : layers())
        l->setGeometry(rect());
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_root) {
        placeRoot();
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_root && !event->spontaneous()) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
    }
}

} // namespace tk

#include "moc_Window.cpp"
