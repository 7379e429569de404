#pragma once
// The program's early set-up (as its main performs it, with the keyring's stand-in in memory), run by the test main
// before the first test of every executable that includes this header. An inline variable: however many files of
// the executable include it, the set-up is registered once.
#include "app/TNAPICurrentUserManager.h"
#include "platform/foundation/SecureStore.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

namespace tarn::test::harness {

inline const bool programStartHooked = [] {
    tarn::test::addStartHook([] {
        fd::SecureStore::useMemoryBackend();
        TNUIUtils::setUpDefaults();
        TNAPICurrentUserManager::instance();
    });
    return true;
}();

} // namespace tarn::test::harness
