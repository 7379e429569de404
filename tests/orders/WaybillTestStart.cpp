// The program's early set-up that the waybill and payment screens rely on, run by the test main before the first
// test.
#include "app/TNAPICurrentUserManager.h"
#include "platform/foundation/SecureStore.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

namespace {
const bool g_waybillsHooked = [] {
    tarn::test::addStartHook([] {
        fd::SecureStore::useMemoryBackend();
        TNUIUtils::setUpDefaults();
        TNAPICurrentUserManager::instance();
    });
    return true;
}();
} // namespace
