/*
 * Implements screens: lazy view loading, a tree of parent and child controllers, presentation over
 * the window, and the appearance state machine that decides when hooks run. Presentation links are
 * stored only on the root of a container tree (rootOfTree), so any controller in that tree answers
 * for what is presented. Ownership follows QObject parentage: a container or presenter is the
 * QObject parent while it shows a screen. releaseChild, dismissPresented and the destructor hand a
 * screen to its keeper, or to letGo, which deletes it two queued turns later unless it has been
 * shown or kept again by then.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TransitionInputGuard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>
#include <QVariant>

namespace tk {

namespace {
constexpr const char *kControllerProperty = "tk_viewController";
}

ViewController::ViewController(QObject *parent) : QObject(parent) {}

// The loop runs over a copy because releaseChild removes entries from m_children. A kept child
// goes to its keeper. Any other child stays a QObject child and dies with this controller, but
// first hands back the kept controllers inside it.
ViewController::~ViewController()
{
    // Children an owner keeps go back to that owner; the rest go with this controller.
    const auto children = m_children;
    for (const auto &child : children) {
        if (child && child->isKept())
            releaseChild(child);
        else if (child)
            child->returnKeptChildren();
    }
    // A kept presented screen leaves this controller's QObject children before they are deleted,
    // and its view is taken off the window.
    if (m_presented && m_presented->parent() == this) {
        if (m_presented->isKept()) {
            m_presented->m_presenting = nullptr;
            m_presented->setParent(m_presented->m_keeper);
            if (auto *v = m_presented->viewIfLoaded())
                v->setParent(nullptr);
        } else {
            m_presented->returnKeptChildren();
        }
    }
    // m_view is a QPointer, so a view that is already gone yields null and nothing is deleted.
    delete m_view.data();
}

QWidget *ViewController::view()
{
    // m_loading guards against re-entry: a loadView that calls view() gets whatever setView has
    // stored so far instead of recursing. viewDidLoad runs after the flag is cleared, so it may
    // call view() itself.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        if (!m_view)
            setView(new View);
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto *v = new View;
    v->setBackgroundColor(Qt::white);
    setView(v);
}

void ViewController::setView(QWidget *view)
{
    // The view carries a property pointing back at this controller, which ViewController::of
    // reads, and the old view's property is cleared. A view with no parent widget gets the
    // screen's size.
    if (m_view == view)
        return;
    if (m_view)
        m_view->setProperty(kControllerProperty, QVariant());
    m_view = view;
    if (view) {
        view->setProperty(kControllerProperty, QVariant::fromValue<QObject *>(this));
        if (!view->parentWidget())
            view->resize(Screen::bounds());
    }
}

void ViewController::setEdgesForExtendedLayout(RectEdges edges)
{
    m_extendedEdges = edges;
    // The change takes effect at once by relaying out the enclosing navigation controller, if
    // there is one.
    if (NavigationController *navigation = navigationController())
        navigation->updateContentLayout();
}

void ViewController::setAutomaticallyAdjustsScrollViewInsets(bool adjusts)
{
    m_adjustsInsets = adjusts;
    if (NavigationController *navigation = navigationController())
        navigation->updateContentLayout();
}

void ViewController::setTitle(const QString &title)
{
    m_title = title;
    if (m_navigationItem)
        m_navigationItem->setFallbackTitle(title);
    // The tab title follows the screen title only while it is empty. For example, after
    // setTitle("A") the tab shows "A", and a later setTitle("B") leaves it at "A".
    if (m_tabBarItem && m_tabBarItem->title().isEmpty())
        m_tabBarItem->setTitle(title);
    emit titleChanged(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem) {
        m_navigationItem = new NavigationItem(this);
        m_navigationItem->setFallbackTitle(m_title);
    }
    return m_navigationItem;
}

TabBarItem *ViewController::tabBarItem()
{
    if (!m_tabBarItem) {
        m_tabBarItem = new TabBarItem(this);
        m_tabBarItem->setTitle(m_title);
    }
    return m_tabBarItem;
}

void ViewController::setTabBarItem(TabBarItem *item)
{
    if (m_tabBarItem == item)
        return;
    // The old item is deleted only when this controller owns it, and the tab bar controller, if
    // any, is refreshed.
    if (m_tabBarItem && m_tabBarItem->parent() == this)
        m_tabBarItem->deleteLater();
    m_tabBarItem = item;
    if (item)
        item->setParent(this);
    if (auto *tabs = tabBarController())
        tabs->refreshTabBar();
}

QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_children) {
        if (c)
            out.append(c);
    }
    return out;
}

NavigationController *ViewController::navigationController() const
{
    // This walks m_parent, not the QObject parent. So a presented controller, whose m_parent stays
    // null, finds no container through its presenter.
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *tabs = qobject_cast<TabBarController *>(p))
            return tabs;
    }
    return nullptr;
}

ViewController *ViewController::rootOfTree() const
{
    auto *root = const_cast<ViewController *>(this);
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

// For example, a screen pushed on a presented navigation controller reports that navigation
// controller's presenter.
ViewController *ViewController::presentingViewController() const { return rootOfTree()->m_presenting; }

ViewController *ViewController::presentedViewController() const { return rootOfTree()->m_presented; }

void ViewController::addChildViewController(ViewController *child)
{
    // Null, self and a child already here are ignored. A child taken from another parent is first
    // dropped from that parent's list through childWillBeRemoved, and its view loses its parent
    // widget.
    if (!child || child == this || child->m_parent == this)
        return;
    if (ViewController *old = child->m_parent) {
        old->childWillBeRemoved(child);
        old->m_children.removeAll(child);
        if (auto *v = child->viewIfLoaded())
            v->setParent(nullptr);
    }
    child->setParent(this);
    child->m_parent = this;
    m_children.append(child);
}

void ViewController::removeFromParentViewController()
{
    if (m_parent)
        m_parent->releaseChild(this);
}

void ViewController::releaseChild(ViewController *child)
{
    if (!child)
        return;
    // The container drops the child from its own lists first. Then the parent link is cleared and
    // the view is hidden and detached, before letGo chooses between the keeper and deletion.
    childWillBeRemoved(child);
    m_children.removeAll(child);
    if (child->m_parent == this)
        child->m_parent = nullptr;
    if (auto *v = child->viewIfLoaded()) {
        v->hide();
        v->setParent(nullptr);
    }
    letGo(child);
}

void ViewController::setKeptBy(QObject *owner)
{
    // A screen that is contained or presented keeps its current QObject parent until letGo hands
    // it to the keeper.
    m_keeper = owner;
    // Not shown anywhere: the keeper owns it from now on.
    if (owner && !m_parent && !m_presenting)
        setParent(owner);
}

void ViewController::letGo(ViewController *controller)
{
    // A kept controller only changes its QObject parent; it is never deleted here.
    if (controller->isKept()) {
        controller->setParent(controller->m_keeper);
        return;
    }
    controller->returnKeptChildren();
    controller->setParent(nullptr);
    // Deleted on a later turn of the loop than the completions queued with this transition, which may still
    // use it; not when it is shown again (or kept) by then.
    QPointer<ViewController> gone(controller);
    QObject *app = QCoreApplication::instance();
    // Without an application object there is no loop to queue on, so deleteLater is used directly.
    if (!app) {
        controller->deleteLater();
        return;
    }
    // The check is queued from inside another queued call, so it lands after anything queued
    // before the outer call ran. For example, dismissViewController queues its completion after
    // letGo has run: a single queue would delete the screen first, while two put the deletion
    // after the completion.
    QMetaObject::invokeMethod(app, [gone, app] {
        QMetaObject::invokeMethod(app, [gone] {
            if (gone && !gone->parent() && !gone->m_parent && !gone->m_presenting && !gone->isKept())
                gone->deleteLater();
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void ViewController::returnKeptChildren()
{
    // Owners get their controllers back at once, not when this container is finally deleted, so they can
    // show them again right away.
    const auto children = childViewControllers();
    // Unkept children are searched recursively, so kept screens deep in the tree are found too.
    for (ViewController *child : children) {
        if (child->isKept())
            releaseChild(child);
        else
            child->returnKeptChildren();
    }
    // A kept presented screen only changes its QObject parent here; its presentation links stay as
    // they are.
    if (m_presented && m_presented->parent() == this && m_presented->isKept()) {
        m_presented->setParent(m_presented->m_keeper);
    }
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        // A repeated begin in the same direction is ignored, so containers may call this freely.
        if (m_appearance == AppearanceState::Appearing || m_appearance == AppearanceState::Appeared)
            return;
        // The view is loaded first, so viewDidLoad comes before aboutToAppear and viewWillAppear.
        view();
        m_appearance = AppearanceState::Appearing;
        aboutToAppear(animated);
        viewWillAppear(animated);
    } else {
        if (m_appearance == AppearanceState::Disappearing || m_appearance == AppearanceState::Disappeared)
            return;
        m_appearance = AppearanceState::Disappearing;
        viewWillDisappear(animated);
    }
    // The flag is stored for the matching did-hook, and the children named by
    // childViewControllersForAppearance then follow in the same direction.
    m_lastAnimated = animated;
    for (ViewController *child : childViewControllersForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // Nothing happens unless a begin is pending, so an extra end neither calls hooks nor reaches
    // the children.
    if (m_appearance == AppearanceState::Appearing) {
        m_appearance = AppearanceState::Appeared;
        viewDidAppear(m_lastAnimated);
    } else if (m_appearance == AppearanceState::Disappearing) {
        m_appearance = AppearanceState::Disappeared;
        // What the screen says ("加载中...") is about the screen: it does not stay over the one shown now.
        MessageOverlay::dismiss(this);
        viewDidDisappear(m_lastAnimated);
    } else {
        return;
    }
    for (ViewController *child : childViewControllersForAppearance())
        child->endAppearanceTransition();
}

// An empty completion is dropped; any other is run later by MainQueue, tied to context.
void ViewController::runQueued(QObject *context, std::function<void()> completion)
{
    if (!completion)
        return;
    fd::MainQueue::async(context, std::move(completion));
}

bool ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion)
{
    return presentViewController(controller, animated, this, std::move(completion));
}

bool ViewController::presentViewController(ViewController *controller, bool animated, QObject *context,
                                           std::function<void()> completion)
{
    // Presentation always starts from the root of this tree. It is refused with a warning for
    // null, for the root itself, for a root that already presents, and for a controller that is
    // already contained or presented.
    ViewController *presenter = rootOfTree();
    if (!controller || controller == presenter) {
        qWarning() << "tk: nothing to present";
        return false;
    }
    if (presenter->m_presented) {
        qWarning() << "tk: attempt to present" << controller << "on" << presenter << "which is already presenting"
                   << presenter->m_presented.data();
        return false;
    }
    if (controller->m_parent || controller->m_presenting) {
        qWarning() << "tk: attempt to present" << controller << "which is already shown";
        return false;
    }
    // The view goes into the Window's layers when the presenter's view lies in one; otherwise it
    // is placed directly on the top-level widget and fills it.
    QWidget *presenterView = presenter->view();
    Window *window = Window::of(presenterView);
    QWidget *host = window ? static_cast<QWidget *>(window) : presenterView->window();

    controller->setParent(presenter);
    controller->m_presenting = presenter;
    presenter->m_presented = controller;
    presenter->m_lastAnimated = animated;
    controller->m_lastAnimated = animated;

    const bool covers = controller->m_presentationStyle == PresentationStyle::FullScreen;
    // Hooks run only when the presenter counts as shown, either by its state or by a visible host.
    // For example, presenting before the window is shown runs none at all.
    const bool shown = presenter->m_appearance == AppearanceState::Appeared || (host && host->isVisible());
    // The presented view is made before any appearance hook runs.
    QWidget *v = controller->view();
    // The order is presenter will-disappear, presented will-appear, then the did-hooks in that
    // same order; OverFullScreen leaves the presenter's hooks out.
    if (shown && covers)
        presenter->beginAppearanceTransition(false, animated);
    if (shown)
        controller->beginAppearanceTransition(true, animated);
    if (window) {
        window->addLayer(v);
    } else {
        v->setParent(host);
        Anchor::fill(v, host);
        v->raise();
        v->show();
    }
    // FullScreen hides the presenter's view, unless that view is the host itself.
    if (covers && presenterView != host)
        presenterView->hide();
    // The input guard learns of the change, so a click stamped just after the one that led here
    // does not reach the new screen.
    TransitionInputGuard::screensChanged();
    if (shown && covers)
        presenter->endAppearanceTransition();
    if (shown)
        controller->endAppearanceTransition();
    runQueued(context, std::move(completion));
    return true;
}

void ViewController::dismissPresented(bool animated)
{
    // Nested presentations are taken down innermost first, each with its own hooks.
    ViewController *presented = m_presented;
    if (!presented)
        return;
    // What the presented screen presents goes first.
    presented->dismissPresented(animated);

    // shown is judged before any hook runs, and the presenter reappears only when the dismissed
    // screen was FullScreen.
    const bool covers = presented->m_presentationStyle == PresentationStyle::FullScreen;
    const bool shown = presented->m_appearance != AppearanceState::Disappeared;
    presented->m_lastAnimated = animated;
    m_lastAnimated = animated;
    // Editing inside the dismissed view ends before its will-disappear hook runs.
    FirstResponder::endEditing(presented->viewIfLoaded());
    if (shown)
        presented->beginAppearanceTransition(false, animated);
    if (shown && covers)
        beginAppearanceTransition(true, animated);
    QWidget *v = presented->viewIfLoaded();
    if (v) {
        if (Window *window = Window::of(v))
            window->removeLayer(v);
        v->hide();
        v->setParent(nullptr);
    }
    if (covers && m_view)
        m_view->show();
    // The links are cleared after the view is gone but before the did-hooks, so those hooks
    // already see no presentation.
    TransitionInputGuard::screensChanged();
    m_presented = nullptr;
    presented->m_presenting = nullptr;
    if (shown)
        presented->endAppearanceTransition();
    if (shown && covers)
        endAppearanceTransition();
    // The field that kept the keyboard under the presented screen (an alert over a search bar) gets the keys
    // back: Qt moved its focus into the presented view, which is gone now.
    if (QWidget *keeper = FirstResponder::current(); keeper && keeper->isVisible() && !keeper->hasFocus())
        keeper->setFocus(Qt::OtherFocusReason);

    // letGo comes last, so the dismissed controller outlives all of its hooks.
    letGo(presented);
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    dismissViewController(animated, this, std::move(completion));
}

void ViewController::dismissViewController(bool animated, QObject *context, std::function<void()> completion)
{
    // Works from the root: it dismisses what the tree presents, or else the tree itself through
    // its presenter. With neither, only the completion is queued.
    ViewController *root = rootOfTree();
    if (root->m_presented)
        root->dismissPresented(animated);
    else if (root->m_presenting)
        root->m_presenting->dismissPresented(animated);
    // The dismissed screen is deleted only on a later turn of the loop, so it may be the context.
    runQueued(context, std::move(completion));
}

bool ViewController::endEditing() { return FirstResponder::endEditing(m_view); }

ViewController *ViewController::of(const QWidget *widget)
{
    // Parent widgets are walked upward, and the first widget carrying the property set by setView
    // decides.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControllerProperty);
        if (v.isValid()) {
            if (auto *vc = qobject_cast<ViewController *>(v.value<QObject *>()))
                return vc;
        }
    }
    return nullptr;
}

ViewController *ViewController::visibleControllerFrom(ViewController *root)
{
    ViewController *vc = root;
    // At each step a presented controller wins first, then a stack's top, then the selected tab,
    // until none applies. For example: tabs, then the selected navigation controller, then its
    // top, which presents an alert, so the alert is answered.
    while (vc) {
        if (ViewController *presented = vc->presentedViewController()) {
            vc = presented;
            continue;
        }
        if (auto *nav = qobject_cast<NavigationController *>(vc)) {
            if (nav->topViewController()) {
                vc = nav->topViewController();
                continue;
            }
        }
        if (auto *tabs = qobject_cast<TabBarController *>(vc)) {
            if (tabs->selectedViewController()) {
                vc = tabs->selectedViewController();
                continue;
            }
        }
        break;
    }
    return vc;
}

} // namespace tk

#include "moc_ViewController.cpp"
