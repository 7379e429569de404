#pragma once
// A search controller: owns a search bar, an active state, a results updater and a delegate told as it is
// presented and dismissed. Presenting makes the search bar take the keyboard.
#include "platform/ui/SearchBar.h"
#include "platform/ui/WeakRef.h"

#include <QObject>
#include <QPointer>
#include "platform/foundation/WeakTarget.h"

namespace tk {

class SearchController;

class SearchResultsUpdating : public virtual fd::WeakTarget
{
public:
    virtual ~SearchResultsUpdating() = default;
    virtual void updateSearchResultsForSearchController(SearchController *controller) = 0;
};

// Every operation is optional.
class SearchControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~SearchControllerDelegate() = default;
    virtual void willPresentSearchController(SearchController *) {}
    virtual void didPresentSearchController(SearchController *) {}
    virtual void willDismissSearchController(SearchController *) {}
    virtual void didDismissSearchController(SearchController *) {}
};

class SearchController : public QObject
{
    Q_OBJECT
public:
    // `resultsView` is a separate results screen's view; null shows results in the presenting screen.
    explicit SearchController(QWidget *resultsView = nullptr, QObject *parent = nullptr);
    ~SearchController() override;

    SearchBar *searchBar() const { return m_searchBar.data(); }
    QWidget *searchResultsView() const { return m_resultsView; }

    bool isActive() const { return m_active; }
    // Activating tells the delegate (will, then queued did-present after the bar took the keyboard);
    // deactivating makes the bar give up the keyboard.
    void setActive(bool active);

    bool dimsBackgroundDuringPresentation() const { return m_dims; }
    void setDimsBackgroundDuringPresentation(bool dims) { m_dims = dims; }
    bool hidesNavigationBarDuringPresentation() const { return m_hidesNavBar; }
    void setHidesNavigationBarDuringPresentation(bool hides) { m_hidesNavBar = hides; }

    void setSearchResultsUpdater(SearchResultsUpdating *updater) { m_updater = updater; }
    SearchResultsUpdating *searchResultsUpdater() const { return m_updater.get(); }
    void setDelegate(SearchControllerDelegate *delegate) { m_delegate = delegate; }
    SearchControllerDelegate *delegate() const { return m_delegate.get(); }

signals:
    void activeChanged(bool active);

private:
    void updateResults();

    QPointer<SearchBar> m_searchBar;
    QPointer<QWidget> m_resultsView;
    bool m_active = false;
    bool m_dims = true;
    bool m_hidesNavBar = true;
    WeakRef<SearchResultsUpdating> m_updater;
    WeakRef<SearchControllerDelegate> m_delegate;
};

} // namespace tk
