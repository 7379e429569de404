#pragma once
// Records the posts of the given events, in order, while it lives.
#include <QObject>
#include <QStringList>

#include "platform/foundation/NotificationCenter.h"

namespace tarn::test {

class EventLog : public QObject
{
public:
    explicit EventLog(const QStringList &names)
    {
        for (const QString &name : names)
            fd::NotificationCenter::instance().addObserver(this, name,
                                                           [this, name](const fd::Notification &) { posted << name; });
    }
    ~EventLog() override { fd::NotificationCenter::instance().removeObserver(this); }
    QStringList posted;
};

} // namespace tarn::test
