// Compiled with the program's own main into a test-only program (never into the program itself): before main runs,
// the secure store is given the keyring stand-in kept in the file that TARN_TEST_KEYRING_FILE names, so a test can
// start the program in several homes that share one keyring. Without the variable it refuses to start rather than
// reach for the desktop keyring.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QFile>

#include "platform/foundation/SecureStore.h"
#include "support/FileKeyring.h"

namespace {

const bool g_fileKeyring = [] {
    const QByteArray path = qgetenv(tarn::test::FileKeyring::kFileVariable);
    if (path.isEmpty()) {
        std::fprintf(stderr, "%s is not set: this test program keeps secrets only in the file it names\n",
                     tarn::test::FileKeyring::kFileVariable);
        std::exit(2);
    }
    fd::SecureStore::setBackend(std::make_unique<tarn::test::FileKeyring>(QFile::decodeName(path)));
    return true;
}();

} // namespace
