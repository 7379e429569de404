#include "platform/ui/SearchController.h"

#include "platform/foundation/MainQueue.h"

namespace tk {

SearchController::SearchController(QWidget *resultsView, QObject *parent)
    : QObject(parent), m_searchBar(new SearchBar), m_resultsView(resultsView)
{
    // The bar is placed by the screen (often as a table header); it lives as long as the controller at most.
    connect(m_searchBar, &SearchBar::textChanged, this, [this] { updateResults(); });
}

SearchController::~SearchController()
{
    delete m_searchBar.data();
}

void SearchController::setActive(bool active)
{
    if (active == m_active)
        return;
    if (active) {
        if (SearchControllerDelegate *d = m_delegate.get())
            d->willPresentSearchController(this);
        m_active = true;
        emit activeChanged(true);
        updateResults();
        // Presentation completes after the current work, as a transition's completion does.
        fd::MainQueue::async([this] {
            if (!m_active)
                return;
            if (m_searchBar)
                m_searchBar->becomeFirstResponder();
            if (SearchControllerDelegate *d = m_delegate.get())
                d->didPresentSearchController(this);
        }, this);
    } else {
        if (SearchControllerDelegate *d = m_delegate.get())
            d->willDismissSearchController(this);
        m_active = false;
        if (m_searchBar)
            m_searchBar->resignFirstResponder();
        emit activeChanged(false);
        if (SearchControllerDelegate *d = m_delegate.get())
            d->didDismissSearchController(this);
    }
}

void SearchController::updateResults()
{
    if (!m_active)
        return;
    if (SearchResultsUpdating *u = m_updater.get())
        u->updateSearchResultsForSearchController(this);
}

} // namespace tk

#include "moc_SearchController.cpp"
