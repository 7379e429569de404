// The program's early set-up that this folder's screens rely on, run by the test main before the first test.
#include "support/AppState.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

namespace {
const bool g_registered = [] {
    tarn::test::addStartHook([] {
        TNUIUtils::setUpDefaults();
        tarn::test::keepAppState();
    });
    return true;
}();
} // namespace
