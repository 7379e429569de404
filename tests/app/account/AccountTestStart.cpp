// The process-wide state the account screens change (login state, remote configuration, answer cache), put back
// after every test by the test main.
#include "support/AppState.h"

namespace {
const bool g_accountHooked = [] {
    tarn::test::addStartHook([] { tarn::test::keepAppState(); });
    return true;
}();
} // namespace
