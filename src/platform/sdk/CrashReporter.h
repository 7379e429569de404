#pragma once
// The crash reporter: started first at launch; here it only notes that it runs.
namespace sdk {

class CrashReporter
{
public:
    static void start();
    static bool isStarted();
};

} // namespace sdk
