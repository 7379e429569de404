#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace fd {

NotificationCenter &NotificationCenter::instance()
{
    static NotificationCenter *center = new NotificationCenter; // lives for the process
    return *center;
}

void NotificationCenter::addObserver(QObject *receiver, const QString &name, Handler fn, const QVariant &sender)
{
    if (!receiver || !fn || name.isEmpty())
        return;
    auto entry = std::make_shared<Entry>();
    entry->receiver = receiver;
    entry->rawReceiver = receiver;
    entry->name = name;
    entry->sender = sender;
    entry->fn = std::move(fn);
    purge(); // drops entries of receivers that are gone
    m_entries.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(QObject *receiver)
{
    for (auto &e : m_entries)
        if (e->rawReceiver == receiver)
            e->removed = true;
    purge();
}

void NotificationCenter::removeObserver(QObject *receiver, const QString &name)
{
    for (auto &e : m_entries)
        if (e->rawReceiver == receiver && e->name == name)
            e->removed = true;
    purge();
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    const Notification note{name, object, userInfo};
    // Snapshot: observers added during the post wait for the next one; removed ones are skipped by their flag.
    std::vector<std::shared_ptr<Entry>> targets;
    for (const auto &e : m_entries)
        if (!e->removed && e->name == name)
            targets.push_back(e);
    ++m_postDepth;
    for (const auto &e : targets) {
        if (e->removed || !e->receiver)
            continue;
        if (e->sender.isValid() && e->sender != object)
            continue;
        Handler fn = e->fn; // the handler may remove its own entry while it runs
        fn(note);
    }
    --m_postDepth;
    purge();
}

int NotificationCenter::observerCount(const QString &name) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const auto &e) { return !e->removed && e->receiver && e->name == name; }));
}

void NotificationCenter::purge()
{
    if (m_postDepth > 0)
        return; // a post is walking its snapshot; entries are flagged and dropped afterwards
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const auto &e) { return e->removed || !e->receiver; }),
                    m_entries.end());
}

} // namespace fd
