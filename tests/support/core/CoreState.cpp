// The request framework's process-wide state, put back after every test of the folders that link it.
#include "net/AIFApiProxy.h"
#include "net/AIFAppContext.h"
#include "net/AIFCache.h"
#include "net/AIFLocationManager.h"
#include "net/AIFRequestGenerator.h"
#include "support/ProcessState.h"

namespace {
const bool g_coreKept = [] {
    // One test's cached answers (from its own fake service) are never another's.
    tarn::test::keepAcrossTests("answer cache", [] { return [] { AIFCache::sharedInstance()->clean(); }; });
    // The device context and the location manager are created anew as the next test first uses them, as in a new
    // process: the context takes the device values again and starts the location manager, which reads the location
    // services the next test sets up. The request headers taken from the device are taken again too.
    tarn::test::keepAcrossTests("device context", [] {
        return [] {
            AIFAppContext::releaseShared();
            AIFLocationManager::releaseShared();
            AIFRequestGenerator::sharedInstance()->resetForTesting();
        };
    });
    // Put back first: a request still pending answers into no later test, and the numbering goes on from where it
    // was before the test.
    tarn::test::keepAcrossTests("request proxy", [] {
        return [numbering = AIFApiProxy::sharedInstance()->recordedRequestId()] {
            AIFApiProxy *proxy = AIFApiProxy::sharedInstance();
            proxy->cancelAllRequestsForTesting();
            proxy->setRecordedRequestIdForTesting(numbering);
        };
    });
    return true;
}();
} // namespace
