// The program's early set-up that the tour relies on, run by the test main before the first test.
#include "app/TNAPICurrentUserManager.h"
#include "platform/foundation/SecureStore.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

namespace {
const bool g_tourHooked = [] {
    tarn::test::addStartHook([] {
        fd::SecureStore::useMemoryBackend();
        TNUIUtils::setUpDefaults();
        TNAPICurrentUserManager::instance();
    });
    return true;
}();
} // namespace
