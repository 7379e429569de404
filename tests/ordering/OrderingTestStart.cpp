// The program's early set-up that the order screens rely on, run by the test main before the first test.
#include "app/TNAPICurrentUserManager.h"
#include "platform/foundation/SecureStore.h"
#include "support/AppState.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

namespace {
const bool g_orderingHooked = [] {
    tarn::test::addStartHook([] {
        fd::SecureStore::useMemoryBackend();
        TNUIUtils::setUpDefaults();
        TNAPICurrentUserManager::instance();
        tarn::test::keepAppState();
    });
    return true;
}();
} // namespace
