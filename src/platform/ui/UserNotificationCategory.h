#pragma once
// A group of user-notification actions, per action context.
#include <QList>
#include <QString>

#include "platform/ui/UserNotificationAction.h"

namespace tk {

class UserNotificationCategory
{
public:
    QString identifier;
    QList<UserNotificationAction> defaultContextActions;
    QList<UserNotificationAction> minimalContextActions;
};

} // namespace tk
