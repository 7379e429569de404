#pragma once
// A screen: its view is made on first use (loadView, then viewDidLoad once); appearance hooks run on push, pop,
// tab switch, present and dismiss, the outgoing screen's disappear before the incoming screen's appear
// (will-disappear, will-appear, did-disappear, did-appear); an incoming view not made yet is made (viewDidLoad)
// before any of them. Presentation happens inside the window: the presented view covers it.
// Who owns a screen is one rule: the container (navigation stack, tabs) or presentation that shows it, as a QObject
// child. A screen popped, removed or dismissed is deleted (deleteLater, after its disappear hooks and after the
// completions queued with the transition) unless an owner keeps it (setKeptBy): then it goes back to that owner.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace tk {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };
    // FullScreen hides what it covers (the presenter disappears); OverFullScreen lays over it (alerts, sheets).
    enum class PresentationStyle { FullScreen, OverFullScreen };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // The view, made on first use.
    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    // The view if loaded, without loading it.
    QWidget *viewIfLoaded() const { return m_view; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    NavigationItem *navigationItem();
    TabBarItem *tabBarItem();
    // Takes ownership of the item.
    void setTabBarItem(TabBarItem *item);

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }
    // Edges along which the view may lie under its container's bars. Only the top one is honoured: a screen whose
    // edges include it lies under a see-through navigation bar, whose empty background then shows the screen; an
    // opaque or painted bar always lays it below. The default leaves the top out, so screens lie below the bar
    // unless they ask.
    enum class RectEdge { None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15 };
    Q_DECLARE_FLAGS(RectEdges, RectEdge)
    RectEdges edgesForExtendedLayout() const { return m_extendedEdges; }
    void setEdgesForExtendedLayout(RectEdges edges);
    // For a table view lying under the bar: its content inset is widened by the bar's height, so its rows start
    // below the bar while its background shows behind it. Off, the rows start under the bar.
    bool automaticallyAdjustsScrollViewInsets() const { return m_adjustsInsets; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts);

    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // The controller this one (or the root of its container tree) was presented from; nullptr when not presented.
    ViewController *presentingViewController() const;
    // The controller presented from this one's container tree; nullptr when none.
    ViewController *presentedViewController() const;
    PresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(PresentationStyle style) { m_presentationStyle = style; }

    // Presents `controller` over the window. Refused (answers false, nothing runs) while this controller's tree
    // already presents one, or when `controller` is already shown somewhere. The completion runs queued, after
    // the transition. The presented controller is owned by its presenter until it is dismissed.
    // The completion is tied to `context`: dropped when that is gone before it runs.
    bool presentViewController(ViewController *controller, bool animated, QObject *context,
                               std::function<void()> completion);
    // The same with this controller as the completion's context.
    bool presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presents, or else this controller itself when it is presented (with what it
    // presents in turn). The completion runs queued after the transition (also when nothing was presented),
    // before the dismissed screen is deleted, and is dropped when `context` is gone by then.
    void dismissViewController(bool animated, QObject *context, std::function<void()> completion);
    // The same with this controller as the completion's context.
    void dismissViewController(bool animated, std::function<void()> completion = {});

    // The owner that keeps this screen when the container or presentation showing it lets it go (it becomes the
    // owner's QObject child again); nullptr (the default) lets it be deleted then. An owner that is gone keeps
    // nothing.
    void setKeptBy(QObject *owner);
    QObject *keptBy() const { return m_keeper; }
    // Whether the last transition asked for animation (transitions are immediate).
    bool lastTransitionAnimated() const { return m_lastAnimated; }

    // Makes the first responder inside the view resign; answers whether none is left.
    bool endEditing();
    AppearanceState appearanceState() const { return m_appearance; }
    bool isVisible() const { return m_appearance == AppearanceState::Appeared; }

    // The controller whose view is `widget` or the nearest ancestor of it.
    static ViewController *of(const QWidget *widget);
    // The controller at the top of what is shown from `root` (presented, top of a stack, selected tab).
    static ViewController *visibleControllerFrom(ViewController *root);

    // Containment, used by containers.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    // Appearance plumbing, used by containers and presentation: calls the hooks once per transition and
    // forwards them to the children that are shown.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

signals:
    void titleChanged(const QString &title);

protected:
    // Makes the view; the default is a white tk::View. Overrides call setView().
    virtual void loadView();
    void setView(QWidget *view);
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // Runs before viewWillAppear, for the toolkit's own subclasses (overrides need not call viewWillAppear's base).
    virtual void aboutToAppear(bool animated) { Q_UNUSED(animated); }
    // The children whose appearance follows this controller's (containers: the shown child).
    virtual QList<ViewController *> childViewControllersForAppearance() const { return {}; }
    // A child asked to be removed; containers drop it from their own lists.
    virtual void childWillBeRemoved(ViewController *child) { Q_UNUSED(child); }
    // Ends containment of `child`: detaches its view and returns it to the owner that keeps it, or deletes it later.
    void releaseChild(ViewController *child);
    // Runs `completion` queued on the main loop, unless `context` is gone by then.
    static void runQueued(QObject *context, std::function<void()> completion);
    void setLastTransitionAnimated(bool animated) { m_lastAnimated = animated; }

private:
    ViewController *rootOfTree() const;
    // Gives every controller in this tree that an owner keeps back to that owner.
    void returnKeptChildren();
    // Lets go of a controller no container or presentation shows any more: back to its keeper, or deleted later.
    static void letGo(ViewController *controller);
    bool isKept() const { return !m_keeper.isNull(); }
    void dismissPresented(bool animated);

    QPointer<QWidget> m_view;
    bool m_loading = false;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem *m_tabBarItem = nullptr;
    bool m_hidesBottomBar = false;
    bool m_adjustsInsets = true;
    RectEdges m_extendedEdges = RectEdges(RectEdge::Left) | RectEdge::Bottom | RectEdge::Right;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<QObject> m_keeper;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    PresentationStyle m_presentationStyle = PresentationStyle::FullScreen;
    AppearanceState m_appearance = AppearanceState::Disappeared;
    bool m_lastAnimated = false;
};

} // namespace tk

Q_DECLARE_OPERATORS_FOR_FLAGS(tk::ViewController::RectEdges)
