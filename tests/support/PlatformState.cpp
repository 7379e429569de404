// The platform layer's process-wide pieces, kept as they are before the first test and put back after each.
#include "support/TestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/RemoteImageLoader.h"

namespace tarn::test {

// Each hook's init-captures are taken once, when this function runs. Each restore therefore puts
// back the state of that moment, not the state before a given test. The outer lambda only hands
// back that restore.
void keepPlatformState()
{
    // Stand-ins a test registered for a class name go; the program's own classes come back.
    addResetHook([registrations = tk::ClassRegistry::instance().registrationsForTesting()] {
        return [registrations] { tk::ClassRegistry::instance().restoreForTesting(registrations); };
    });
    addResetHook([] {
        return [] {
            // The clock is reset only when a test set it; device info is reset every time.
            if (fd::Clock::isSetForTesting())
                fd::Clock::resetForTesting();
            fd::DeviceInfo::resetForTesting();
        };
    });
    addResetHook([instant = tk::Animation::isInstantForTesting()] {
        return [instant] {
            // Whatever is still running is finished first, then the captured instant setting comes
            // back.
            tk::Animation::finishAllForTesting();
            tk::Animation::setInstantForTesting(instant);
        };
    });
    addResetHook([status = fd::Reachability::instance().status()] {
        return [status] {
            // The status is set only when it differs from the captured one.
            if (fd::Reachability::instance().status() != status)
                fd::Reachability::instance().setStatusForTesting(status);
        };
    });
    addResetHook([enabled = tk::KeyboardManager::shared()->isEnabled()] {
        return [enabled] {
            // Done is called before the captured enabled setting is put back.
            tk::KeyboardManager::shared()->done();
            tk::KeyboardManager::shared()->setEnabled(enabled);
        };
    });
    addResetHook([] { return [] { tk::MessageOverlay::dismiss(); }; });
    addResetHook([] { return [] { tk::RemoteImageLoader::shared()->clearMemory(); }; });
    addResetHook([] {
        return [] {
            if (!fd::CookieStore::instance()->allCookies().isEmpty())
                fd::CookieStore::instance()->deleteAll();
        };
    });
    addResetHook([values = fd::UserDefaults::standard().dictionaryRepresentation()] {
        return [values] {
            fd::UserDefaults &defaults = fd::UserDefaults::standard();
            const QVariantMap now = defaults.dictionaryRepresentation();
            // Unchanged defaults are left alone. Otherwise, with captured {a:1} and now {a:2,
            // b:3}, b is removed and a is set back to 1.
            if (now == values)
                return;
            for (auto it = now.constBegin(); it != now.constEnd(); ++it)
                if (!values.contains(it.key()))
                    defaults.remove(it.key());
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                if (now.value(it.key()) != it.value())
                    defaults.setValue(it.key(), it.value());
        };
    });
    // Both the value and whether the variable existed are kept, so a variable that was unset comes
    // back unset, not set to an empty value.
    addResetHook([base = qgetenv("TARN_API_BASE_URL"), set = qEnvironmentVariableIsSet("TARN_API_BASE_URL")] {
        return [base, set] {
            if (set)
                qputenv("TARN_API_BASE_URL", base);
            else
                qunsetenv("TARN_API_BASE_URL");
        };
    });
}

} // namespace tarn::test
