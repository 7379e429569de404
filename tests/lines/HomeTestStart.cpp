// The program's early set-up that the home tab's screens rely on, run by the test main before the first test.
#include "platform/foundation/SecureStore.h"
#include "support/AppState.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

namespace {
const bool g_homeHooked = [] {
    tarn::test::addStartHook([] {
        fd::SecureStore::useMemoryBackend();
        TNUIUtils::setUpDefaults();
        tarn::test::keepAppState();
    });
    return true;
}();
} // namespace
