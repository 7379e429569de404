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
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TransitionInputGuard.h"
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
    ViewController *top = window ? ViewController::visibleControllerFrom(window->rootViewController()) : nullptr;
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
    // The back keys, seen before any widget of this window: a list or a field would take Left for itself.
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // An alert on top takes the keyboard: its keys choose, and nothing goes back beneath it.
        if (widget && widget->window() == this) {
            const QList<QWidget *> shown = layers();
            QWidget *top = shown.isEmpty() ? nullptr : shown.last();
            if (auto *alert = top ? qobject_cast<AlertController *>(ViewController::of(top)) : nullptr) {
                if (alert->keyPressed(key->key()) || isBackKey(key)) {
                    event->accept();
                    return true;
                }
                return false;
            }
        }
        if (widget && widget->window() == this && isBackKey(key) && goBack()) {
            event->accept();
            return true;
        }
        return false;
    }
    if (m_waitingForExpose && event->type() == QEvent::Expose && watched == windowHandle()
        && windowHandle()->isExposed()) {
        m_waitingForExpose = false;
        watched->removeEventFilter(this);
        fd::MainQueue::firstFrameShown();
    }
    return QWidget::eventFilter(watched, event);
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
    m_layers.removeAll(view);
    m_layers.append(view);
    view->setParent(this);
    view->setGeometry(rect());
    view->raise();
    view->show();
}

void Window::removeLayer(QWidget *view)
{
    m_layers.removeAll(view);
    m_layers.removeAll(nullptr);
}

QList<QWidget *> Window::layers() const
{
    QList<QWidget *> out;
    for (const auto &l : m_layers) {
        if (l)
            out.append(l);
    }
    return out;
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
