/*
 * Drives the toolkit application through the state changes the platform makes for each delivery
 * moment, recording each moment in CallLog before acting.
 */
#include "platform/sdk/PushDelivery.h"

#include "platform/sdk/CallLog.h"
#include "platform/ui/Window.h" // Application.h needs it complete
#include "platform/ui/Application.h"

namespace sdk {

void PushDelivery::deliver(const QVariantMap &payload, Moment moment)
{
    auto *app = tk::Application::shared();
    switch (moment) {
    case Moment::AtLaunch:
        CallLog::instance().record(QStringLiteral("PushDelivery.atLaunch"));
        app->launch({{launchOptionsRemoteNotificationKey(), payload}});
        app->becomeActive();
        return;
    case Moment::WhileActive:
        CallLog::instance().record(QStringLiteral("PushDelivery.whileActive"));
        // Only when not already active, so an active application gets no second activation.
        if (app->applicationState() != tk::Application::State::Active)
            app->becomeActive();
        app->receiveRemoteNotification(payload);
        return;
    case Moment::FromBackground:
        CallLog::instance().record(QStringLiteral("PushDelivery.fromBackground"));
        // The resign and background steps are skipped where the state already has them, so an
        // application already in the background goes straight to enterForeground.
        if (app->applicationState() == tk::Application::State::Active)
            app->resignActive();
        if (app->applicationState() != tk::Application::State::Background)
            app->enterBackground();
        app->enterForeground();
        app->receiveRemoteNotification(payload);
        app->becomeActive();
        return;
    }
}

} // namespace sdk
