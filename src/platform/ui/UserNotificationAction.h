#pragma once
// An action button of a user notification.
#include <QString>

namespace tk {

class UserNotificationAction
{
public:
    enum class ActivationMode { Foreground, Background };
    QString identifier;
    QString title;
    ActivationMode activationMode = ActivationMode::Background;
    bool destructive = false;
    bool authenticationRequired = false;
};

} // namespace tk
