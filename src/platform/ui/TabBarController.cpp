/*
 * Keeps a list of child controllers and shows the selected one's view in a content area, above a
 * tab bar built from their tab items. m_selected indexes viewControllers(), which skips deleted
 * children; setViewControllers, setSelectedIndex and childWillBeRemoved keep the two matching.
 * Changes go through showSelected, which places views, and refreshTabBar, which rebuilds the bar
 * and then calls relayout. While the controller has appeared, a change of selection is framed by
 * appearance transitions of the outgoing and incoming child.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/ContainerView.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace tk {

TabBarController::TabBarController(QObject *parent) : ViewController(parent) {}

void TabBarController::loadView()
{
    // The container is handed relayout. The content area and the bar must exist before the calls
    // below, since showSelected and refreshTabBar return early while either is null.
    auto *v = new ContainerView(this, [this] { relayout(); });
    v->setBackgroundColor(Qt::white);
    m_content = new QWidget(v);
    m_content->setObjectName(QStringLiteral("tabContent"));
    m_tabBar = new TabBar(v);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    connect(m_tabBar, &TabBar::itemTapped, this, &TabBarController::tapTab);
    setView(v);
    refreshTabBar();
    showSelected();
    relayout();
}

TabBar *TabBarController::tabBar()
{
    // The returned view is unused; the call is made so the bar built in loadView exists before it
    // is returned.
    view();
    return m_tabBar;
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_tabs)
        if (c)
            out.append(c);
    return out;
}

ViewController *TabBarController::selectedViewController() const
{
    const auto tabs = viewControllers();
    return (m_selected >= 0 && m_selected < tabs.size()) ? tabs[m_selected] : nullptr;
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers, bool)
{
    ViewController *from = selectedViewController();
    const bool shown = appearanceState() == AppearanceState::Appeared;
    QList<ViewController *> removed;
    // Old controllers missing from the new list are released at the end, after the new list is in
    // place.
    for (ViewController *c : viewControllers())
        if (!controllers.contains(c))
            removed.append(c);
    m_tabs.clear();
    for (ViewController *c : controllers) {
        if (!c || c == this)
            continue;
        if (c->parentViewController() != this)
            addChildViewController(c);
        m_tabs.append(c);
        if (auto *nav = qobject_cast<NavigationController *>(c))
            connect(nav, &NavigationController::stackChanged, this, &TabBarController::refreshTabBar,
                    Qt::UniqueConnection);
    }
    // A new list always selects its first tab, or none when the list is empty.
    m_selected = m_tabs.isEmpty() ? -1 : 0;
    ViewController *to = selectedViewController();
    // Transitions run only while shown and only when the selected controller changes. The incoming
    // view is loaded first, both children begin, the views swap, then both end.
    if (shown && from != to) {
        if (to)
            to->view();
        if (from)
            from->beginAppearanceTransition(false, false);
        if (to)
            to->beginAppearanceTransition(true, false);
    }
    showSelected();
    refreshTabBar();
    if (shown && from != to) {
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }
    for (ViewController *c : removed)
        releaseChild(c);
}

void TabBarController::setSelectedIndex(int index)
{
    const auto tabs = viewControllers();
    if (index < 0 || index >= tabs.size() || index == m_selected)
        return;
    ViewController *from = selectedViewController();
    ViewController *to = tabs[index];
    const bool shown = appearanceState() == AppearanceState::Appeared;
    // Editing in the outgoing tab ends before that tab is hidden.
    if (from)
        FirstResponder::endEditing(from->viewIfLoaded());
    if (shown)
        to->view();
    if (shown && from)
        from->beginAppearanceTransition(false, false);
    if (shown)
        to->beginAppearanceTransition(true, false);
    m_selected = index;
    showSelected();
    refreshTabBar();
    if (shown && from)
        from->endAppearanceTransition();
    if (shown)
        to->endAppearanceTransition();
}

void TabBarController::setSelectedViewController(ViewController *controller)
{
    const int index = viewControllers().indexOf(controller);
    if (index >= 0)
        setSelectedIndex(index);
}

void TabBarController::tapTab(int index)
{
    const auto tabs = viewControllers();
    if (index < 0 || index >= tabs.size())
        return;
    // A tap on the selected tab only returns a navigation stack to its root; the selection stays.
    if (index == m_selected) {
        if (auto *nav = qobject_cast<NavigationController *>(tabs[index]))
            nav->popToRootViewController(true);
        return;
    }
    setSelectedIndex(index);
    // Only taps announce the selection; setSelectedIndex called from code does not.
    emit didSelectViewController(tabs[index]);
}

bool TabBarController::isTabBarHidden() const
{
    if (auto *nav = qobject_cast<NavigationController *>(selectedViewController()))
        return nav->wantsBottomBarHidden();
    return false;
}

void TabBarController::refreshTabBar()
{
    if (!m_tabBar)
        return;
    QList<TabBarItem *> items;
    for (ViewController *c : viewControllers())
        items.append(c->tabBarItem());
    m_tabBar->setItems(items);
    m_tabBar->setSelectedIndex(m_selected);
    m_tabBar->setHidden(isTabBarHidden());
    // Hiding the bar changes the content height, so the layout is redone.
    relayout();
}

QList<ViewController *> TabBarController::childViewControllersForAppearance() const
{
    if (ViewController *c = selectedViewController())
        return {c};
    return {};
}

void TabBarController::childWillBeRemoved(ViewController *child)
{
    ViewController *selected = selectedViewController();
    m_tabs.removeAll(child);
    // A surviving selected controller keeps its selection at its new index: with A, B, C and C
    // selected, removing A gives 1. Losing the selected controller falls back to the first tab.
    m_selected = selected && selected != child ? viewControllers().indexOf(selected) : (m_tabs.isEmpty() ? -1 : 0);
}

void TabBarController::showSelected()
{
    if (!m_content)
        return;
    ViewController *selected = selectedViewController();
    for (ViewController *c : viewControllers()) {
        if (c == selected) {
            QWidget *v = c->view();
            if (v->parentWidget() != m_content)
                v->setParent(m_content);
            v->setGeometry(m_content->rect());
            v->show();
        } else if (QWidget *v = c->viewIfLoaded()) {
            // Views that are not loaded yet are left unloaded.
            v->hide();
        }
    }
}

void TabBarController::relayout()
{
    QWidget *v = viewIfLoaded();
    if (!v || !m_tabBar)
        return;
    const bool hidden = m_tabBar->isHidden();
    const int barTop = v->height() - TabBar::kHeight;
    m_tabBar->setGeometry(0, barTop, v->width(), TabBar::kHeight);
    // A 600-high view puts the bar at 551; the content is 551 high, or 600 when the bar is hidden.
    m_content->setGeometry(0, 0, v->width(), hidden ? v->height() : barTop);
    if (ViewController *c = selectedViewController())
        if (QWidget *cv = c->viewIfLoaded())
            cv->setGeometry(m_content->rect());
    // Raising keeps the bar above content that reaches under it.
    m_tabBar->raise();
}

} // namespace tk

#include "moc_TabBarController.cpp"
