#pragma once
// The application's process-wide pieces a test may change: the remote configuration, the login state and the
// answer cache. Test folders that link the application add these from their start hook.
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "net/AIFCache.h"
#include "support/TestSupport.h"

namespace tarn::test {

inline void keepAppState()
{
    addResetHook([] {
        return [] {
            TNAPIConfigGetManager::instance()->resetForTesting();
            TNAPICurrentUserManager::instance()->clear();
            AIFCache::sharedInstance()->clean();
        };
    });
}

} // namespace tarn::test
