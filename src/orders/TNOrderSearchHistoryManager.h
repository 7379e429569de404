#pragma once
// The waybill search's keywords, newest first, each once, kept in the user defaults under "search_history_key"
// (they outlive the screen and the process).
#include <QStringList>

class TNOrderSearchHistoryManager
{
public:
    static constexpr const char *kHistoryKey = "search_history_key";

    // The one store of the process.
    static TNOrderSearchHistoryManager *instance();

    // The stored keywords; empty when none are stored.
    QStringList histories() const;
    // Puts the keyword first (removing equal ones: case and blanks count) and writes the defaults to disk.
    void addHistory(const QString &keyword);
    // Removes every keyword and writes the defaults to disk.
    void clearHistory();

private:
    TNOrderSearchHistoryManager() = default;
};
