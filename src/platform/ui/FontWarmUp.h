#pragma once
// Reads the system's font configuration on a thread of its own while the program starts, so that the first text
// laid out on the UI thread finds it ready. The font library keeps the first configuration that is finished: a
// caller that asks before this thread is done reads one of its own (no waiting), and one of the two is dropped.
// Made before the application object; its end waits for the thread, long done by then.
#include <thread>

namespace tk {

class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace tk
