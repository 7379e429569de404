// The request framework's process-wide state, put back after every test of the folders that link it.
#include "net/AIFAppContext.h"
#include "net/AIFCache.h"
#include "net/AIFLocationManager.h"
#include "support/ProcessState.h"

namespace {
const bool g_coreKept = [] {
    // One test's cached answers (from its own fake service) are never another's.
    tarn::test::keepAcrossTests("answer cache", [] { return [] { AIFCache::sharedInstance()->clean(); }; });
    // The device values are taken again from the device as the next test sets it up; the location manager starts
    // anew from the location services of the next test.
    tarn::test::keepAcrossTests("device context", [] {
        return [] {
            AIFAppContext::sharedInstance()->reset();
            AIFLocationManager::releaseShared();
        };
    });
    return true;
}();
} // namespace
