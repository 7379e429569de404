// The application's process-wide state (remote configuration, login state), put back after every test of the
// folders that link it.
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNAPILoginCheckManager.h"
#include "app/TNLoginInfoPersist.h"
#include "support/ProcessState.h"

namespace {
const bool g_appKept = [] {
    tarn::test::keepAcrossTests("remote configuration", [] {
        return [] { TNAPIConfigGetManager::instance()->reset(); };
    });
    // A check still running (or about to repeat a failed one) would otherwise reach the next test's service, and
    // while it runs the next activation's check is ignored.
    tarn::test::keepAcrossTests("session check", [] {
        return [] { TNAPILoginCheckManager::instance()->reset(); };
    });
    tarn::test::keepAcrossTests("login state", [] {
        return [] {
            TNAPICurrentUserManager::instance()->resetForTesting();
            // The stored password is read from the (emptied) keyring stand-in again.
            TNLoginInfoPersist::unload();
        };
    });
    return true;
}();
} // namespace
