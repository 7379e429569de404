/*
 * Sets a process-wide flag and logs the start; isStarted reads that flag without locking.
 */
#include "platform/sdk/CrashReporter.h"

#include "platform/sdk/CallLog.h"

namespace sdk {

namespace {
bool g_started = false;
}

void CrashReporter::start()
{
    g_started = true;
    CallLog::instance().record(QStringLiteral("CrashReporter.start"));
}

bool CrashReporter::isStarted()
{
    return g_started;
}

} // namespace sdk
