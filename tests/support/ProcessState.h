#pragma once
// Process-wide state that outlives a test (remote configuration, login state, user defaults, cookies, caches, the
// keyring stand-in, the platform layer's singletons) goes back after every test to what it was before that test,
// so a test passes alone, with the rest of its binary and in any order. Each piece of state has a keeper: called
// as a test starts, it takes the piece's state and answers what puts it back once the test has ended (after its
// fixture is gone and the screens it let go of are deleted). The platform layer's keepers live here; the core and
// app libraries add theirs from tests/support/core and tests/support/app, compiled into the folders that link them.
#include <functional>

namespace tarn::test {

using StateRestore = std::function<void()>;
using StateKeeper = std::function<StateRestore()>;

// Registers a keeper; answers true so it can initialise a static. Restores run in the reverse order of keepers.
bool keepAcrossTests(const char *piece, StateKeeper keeper);

// Called by the test main before the first test: puts every piece back after each test.
void installStateKeepers();

} // namespace tarn::test
