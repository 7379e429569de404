#pragma once
// What kinds of user notifications the program asks for, with its categories.
#include <QList>

#include "platform/ui/UserNotificationCategory.h"

namespace tk {

class UserNotificationSettings
{
public:
    enum Type { None = 0, Badge = 1, Sound = 2, Alert = 4 };
    int types = None;
    QList<UserNotificationCategory> categories;
};

} // namespace tk
