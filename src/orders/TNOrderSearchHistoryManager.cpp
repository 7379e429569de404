/*
 * Keeps the search keywords as one list in the standard user defaults. Reading converts each
 * stored variant to a string. Adding rewrites the whole list with the keyword moved to the front.
 * Clearing removes the key. Both writes synchronize at once, so the store on disk matches after
 * each call.
 */
#include "orders/TNOrderSearchHistoryManager.h"

#include "platform/foundation/UserDefaults.h"

TNOrderSearchHistoryManager *TNOrderSearchHistoryManager::instance()
{
    static TNOrderSearchHistoryManager *store = new TNOrderSearchHistoryManager; // lives for the process
    return store;
}

QStringList TNOrderSearchHistoryManager::histories() const
{
    QStringList keywords;
    for (const QVariant &item : fd::UserDefaults::standard().list(QString::fromLatin1(kHistoryKey)))
        keywords << item.toString();
    return keywords;
}

void TNOrderSearchHistoryManager::addHistory(const QString &keyword)
{
    QStringList keywords = histories();
    // Removing before prepending keeps each keyword once: the list [b, a] plus a gives [a, b], not
    // [a, b, a].
    keywords.removeAll(keyword);
    keywords.prepend(keyword);
    QVariantList stored;
    for (const QString &k : keywords)
        stored << k;
    auto &defaults = fd::UserDefaults::standard();
    defaults.setValue(QString::fromLatin1(kHistoryKey), stored);
    defaults.synchronize();
}

void TNOrderSearchHistoryManager::clearHistory()
{
    auto &defaults = fd::UserDefaults::standard();
    defaults.remove(QString::fromLatin1(kHistoryKey));
    defaults.synchronize();
}
