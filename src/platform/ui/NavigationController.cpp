/*
 * Keeps a stack of view controllers and shows the top one in a content area between a navigation
 * bar and a toolbar. Every stack change (push, pop, pop-to, set) edits m_stack and then runs
 * transition(), which runs the appearance hooks, puts the top view into the content area with
 * showTop(), hands the top item and a back action to the bar with updateBar(), lays everything out
 * with relayout() and releases removed children. The stack holds weak pointers, so entries may be
 * null; viewControllers() and topViewController() skip them. Bar, content and toolbar exist only
 * once loadView() has run; until then the layout steps return early and the hidden flags are only
 * stored.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/ContainerView.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TransitionInputGuard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QDebug>
#include <QPointer>

namespace tk {

NavigationController::NavigationController(ViewController *root, QObject *parent) : ViewController(parent)
{
    // A null root leaves the stack empty; a given root goes through setViewControllers, which
    // adopts it as a child and runs the same transition as any later stack change.
    if (root)
        setViewControllers({root}, false);
}

// Bar, content and toolbar are laid out by hand: the toolbar keeps its bounds while hidden, so screens can size
// their views by it.
void NavigationController::loadView()
{
    // The container is handed relayout() to call back, so all placement of bar, content and
    // toolbar stays in this class.
    auto *v = new ContainerView(this, [this] { relayout(); });
    v->setBackgroundColor(Qt::white);
    m_content = new QWidget(v);
    m_content->setObjectName(QStringLiteral("navigationContent"));
    m_bar = new NavigationBar(v);
    m_bar->setObjectName(QStringLiteral("navigationBar"));
    // Whether the bar is see-through decides whether the top screen goes under it, so a change
    // there needs a new layout.
    connect(m_bar, &NavigationBar::seeThroughChanged, this, [this] { relayout(); });
    m_toolbar = new Toolbar(v);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    // Hidden flags set before the view existed are applied here.
    m_toolbar->setHidden(m_toolbarHidden);
    m_bar->setHidden(m_barHidden);
    setView(v);
    // The top view must be in the content area and the bar filled before relayout() sizes them.
    showTop();
    updateBar();
    relayout();
}

NavigationBar *NavigationController::navigationBar()
{
    // view() is called for its side effect of loading the view, so m_bar exists before it is
    // returned instead of being nullptr.
    view();
    return m_bar;
}

Toolbar *NavigationController::toolbar()
{
    view();
    return m_toolbar;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    // The bar shows or hides at once, so the flag has no effect here.
    Q_UNUSED(animated);
    m_barHidden = hidden;
    if (m_bar) {
        m_bar->setHidden(hidden);
        relayout();
    }
}

void NavigationController::setToolbarHidden(bool hidden, bool animated)
{
    // Only a change is animated or not: a screen that asks again for the state the bar already has changes nothing.
    if (hidden != m_toolbarHidden)
        m_toolbarAnimated = animated;
    m_toolbarHidden = hidden;
    if (m_toolbar) {
        m_toolbar->setHidden(hidden);
        // Raised so a newly shown toolbar lies above the content views.
        if (!hidden)
            m_toolbar->raise();
        relayout();
    }
}

void NavigationController::relayout()
{
    QWidget *v = viewIfLoaded();
    if (!v || !m_bar)
        return;
    // Example: a 480-high view with the bar shown and not see-through, toolbar hidden, puts the
    // content at y 64 with height 416.
    const int w = v->width();
    int top = 0;
    // The bar always gets its full frame, even while hidden, so showing it again needs only
    // setHidden.
    m_bar->setGeometry(0, 0, w, NavigationBar::kHeight);
    const bool underBar = isContentUnderBar();
    if (!m_barHidden && !underBar)
        top = NavigationBar::kHeight;
    int bottom = v->height();
    m_toolbar->setGeometry(0, bottom - Toolbar::kHeight, w, Toolbar::kHeight);
    if (!m_toolbarHidden)
        bottom -= Toolbar::kHeight;
    // std::max keeps the content height at zero, not negative, when the view is shorter than the
    // bars.
    m_content->setGeometry(0, top, w, std::max(0, bottom - top));
    ViewController *topController = topViewController();
    for (const auto &c : m_stack) {
        if (c && c->viewIfLoaded() && c->viewIfLoaded()->parentWidget() == m_content) {
            // Only the shown screen follows the content's size; one below keeps the size it was left at, so a
            // list scrolled to its end is not clamped to a size it never shows (showTop() sizes it on return).
            if (c == topController)
                c->viewIfLoaded()->setGeometry(m_content->rect());
            // Only the top screen, lying under the bar and opting in, gets the bar's height added
            // to its table's top inset; every other table gets the bar's part taken back out.
            const bool inset = underBar && c == topController && c->automaticallyAdjustsScrollViewInsets();
            adjustTableInset(c->viewIfLoaded(), inset ? NavigationBar::kHeight : 0);
        }
    }
    // Raised last, so bar and toolbar stay over content views that were shown or reparented above.
    m_bar->raise();
    m_toolbar->raise();
}

bool NavigationController::isContentUnderBar() const
{
    const ViewController *top = topViewController();
    // All four conditions must hold: a hidden bar, an opaque or pictured bar, no top screen or a
    // screen not extending to the top keeps content below the bar.
    return m_bar && !m_barHidden && m_bar->isSeeThrough() && top &&
           top->edgesForExtendedLayout().testFlag(RectEdge::Top);
}

// The part of a table's top inset that the bar added, tracked on the table so the screen's own inset stays.
void NavigationController::adjustTableInset(QWidget *view, int barInset)
{
    // Only a TableView gets its inset changed; any other view is left as it is.
    auto *table = qobject_cast<TableView *>(view);
    if (!table)
        return;
    static const char *const kAdded = "tk_barInset";
    // The property holds the bar's part added earlier, 0 when never set. Example: own top inset 10
    // with 64 added gives 74; a call with 0 makes 74 - 64 + 0 = 10, the screen's own inset again.
    const int added = table->property(kAdded).toInt();
    // The same bar part twice changes nothing, so the table is not touched.
    if (added == barInset)
        return;
    QMargins inset = table->contentInset();
    inset.setTop(inset.top() - added + barInset);
    table->setProperty(kAdded, barInset);
    table->setContentInset(inset);
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_stack)
        if (c)
            out.append(c);
    return out;
}

ViewController *NavigationController::topViewController() const
{
    // Searching from the end means a destroyed top entry yields the next live controller below it.
    for (int i = m_stack.size() - 1; i >= 0; --i)
        if (m_stack[i])
            return m_stack[i];
    return nullptr;
}

ViewController *NavigationController::visibleViewController() const
{
    if (ViewController *presented = presentedViewController())
        return presented;
    return topViewController();
}

QList<ViewController *> NavigationController::childViewControllersForAppearance() const
{
    // Only the top controller gets appearance calls forwarded; those below stay disappeared.
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

// The entry goes before the child does, so the stack never answers a controller that is on its way
// out.
void NavigationController::childWillBeRemoved(ViewController *child) { m_stack.removeAll(child); }

bool NavigationController::wantsBottomBarHidden() const
{
    const auto stack = viewControllers();
    // Starts at 1, so the root's own hidesBottomBarWhenPushed is ignored.
    for (int i = 1; i < stack.size(); ++i)
        if (stack[i]->hidesBottomBarWhenPushed())
            return true;
    return false;
}

bool NavigationController::isShown() const
{
    // Appearing counts as shown, so a transition during the controller's own appearance still runs
    // the child hooks.
    return appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
}

void NavigationController::showTop()
{
    if (!m_content)
        return;
    ViewController *top = topViewController();
    for (const auto &c : m_stack) {
        if (!c)
            continue;
        if (c == top) {
            // view() loads the top view if needed; it is reparented only when it lies elsewhere,
            // for example after another stack showed it.
            QWidget *v = c->view();
            if (v->parentWidget() != m_content)
                v->setParent(m_content);
            // Sized here because relayout() sizes only the top view and this one may have been
            // left at an old size.
            v->setGeometry(m_content->rect());
            v->show();
        } else if (QWidget *v = c->viewIfLoaded()) {
            v->hide();
        }
    }
}

void NavigationController::updateBar()
{
    if (!m_bar)
        return;
    const auto stack = viewControllers();
    // viewControllers() has no nulls, so last() is the live top.
    ViewController *top = stack.isEmpty() ? nullptr : stack.last();
    if (!top) {
        m_bar->showItem(nullptr, QString(), {});
        return;
    }
    QString backTitle;
    std::function<void()> back;
    if (stack.size() > 1) {
        ViewController *below = stack[stack.size() - 2];
        NavigationItem *belowItem = below->navigationItem();
        // The back title is the lower screen's back item title, else that screen's title, else the
        // default "返回".
        backTitle = belowItem->backBarButtonItem() ? belowItem->backBarButtonItem()->title() : belowItem->title();
        if (backTitle.isEmpty())
            backTitle = QStringLiteral("返回");
        // Held weakly, so pressing back after this controller is gone does nothing.
        QPointer<NavigationController> self(this);
        back = [self] {
            if (self)
                self->popViewController(true);
        };
    }
    // With one controller `back` stays empty, which tells the bar not to show a back button.
    m_bar->showItem(top->navigationItem(), backTitle, back);
}

void NavigationController::transition(ViewController *from, ViewController *to, bool animated,
                                      const QList<ViewController *> &removed)
{
    setLastTransitionAnimated(animated);
    // Hooks run only while this controller is shown and the top really changes; setting a stack
    // with the same top skips them.
    const bool shown = isShown() && from != to;
    if (from && from != to)
        FirstResponder::endEditing(from->viewIfLoaded());
    // The incoming view is made before any appearance hook runs, as the phone does.
    if (shown && to)
        to->view();
    if (shown && from)
        from->beginAppearanceTransition(false, animated);
    if (shown && to)
        to->beginAppearanceTransition(true, animated);
    // The tab bar takes its place for the new top first: the incoming screen is laid out once, at the height it
    // is shown at, and keeps its scroll position (a list at its end stays at its end).
    if (auto *tabs = tabBarController())
        tabs->refreshTabBar();
    showTop();
    updateBar();
    relayout();
    // Only a real change of top screen reports screensChanged.
    if (from != to)
        TransitionInputGuard::screensChanged();
    // End hooks come after showTop and relayout, so both screens see their final layout.
    if (shown && from)
        from->endAppearanceTransition();
    if (shown && to)
        to->endAppearanceTransition();
    // Removed controllers are handed to releaseChild only after their disappearance has ended.
    for (ViewController *c : removed)
        releaseChild(c);
    emit stackChanged();
    // A second refresh runs after stackChanged has been emitted and removed children released.
    if (auto *tabs = tabBarController())
        tabs->refreshTabBar();
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // A duplicate would put the same controller twice in the stack, so it is refused like null and
    // this controller itself.
    if (!controller || controller == this || m_stack.contains(controller)) {
        qWarning() << "tk: cannot push" << controller;
        return;
    }
    QWidget *view = viewIfLoaded();
    if (Window *window = Window::of(view); window && window->isUnderModalLayer(view)) {
        // Never beneath an alert or a payment sheet that stays on top (a screen opened by something that came
        // while it was up): the screen opens once they have gone, and goes with this stack if it goes first.
        if (!controller->parent())
            controller->setParent(this);
        QPointer<ViewController> waiting(controller);
        // The deferred call checks the modal layer again, and does nothing if the controller was
        // deleted meanwhile.
        window->whenNoModalLayer(this, [this, waiting, animated] {
            if (waiting)
                pushViewController(waiting, animated);
        });
        return;
    }
    // Taken before the append, so `from` is the screen being covered.
    ViewController *from = topViewController();
    addChildViewController(controller);
    m_stack.append(controller);
    transition(from, controller, animated, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    const auto stack = viewControllers();
    // The root is never popped; with fewer than two controllers nullptr is answered.
    if (stack.size() < 2)
        return nullptr;
    ViewController *from = stack.last();
    // Removed first, so topViewController() answers the screen below as the target.
    m_stack.removeAll(from);
    transition(from, topViewController(), animated, {from});
    return from;
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    const auto stack = viewControllers();
    const int index = stack.indexOf(controller);
    // A controller not in the stack, or already on top, pops nothing and answers an empty list.
    if (index < 0 || index == stack.size() - 1)
        return {};
    ViewController *from = stack.last();
    // Example: stack A, B, C, D popped to B gives index 1, removed C and D, from D, to B.
    const QList<ViewController *> removed = stack.mid(index + 1);
    for (ViewController *c : removed)
        m_stack.removeAll(c);
    transition(from, controller, animated, removed);
    return removed;
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    const auto stack = viewControllers();
    if (stack.isEmpty())
        return {};
    // With only the root, popToViewController finds it on top and answers an empty list.
    return popToViewController(stack.first(), animated);
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    ViewController *from = topViewController();
    const auto old = viewControllers();
    QList<ViewController *> removed;
    // Controllers of the old stack missing from the new list are released after the transition.
    for (ViewController *c : old)
        if (!controllers.contains(c))
            removed.append(c);
    m_stack.clear();
    for (ViewController *c : controllers) {
        // Null entries and this controller itself are skipped.
        if (!c || c == this)
            continue;
        // Controllers already children of this one are not adopted again.
        if (c->parentViewController() != this)
            addChildViewController(c);
        m_stack.append(c);
    }
    for (ViewController *c : removed)
        m_stack.removeAll(c);
    // When the new top equals the old one, transition() runs no appearance hooks.
    transition(from, topViewController(), animated, removed);
}

} // namespace tk

#include "moc_NavigationController.cpp"
