#include "platform/ui/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace tk {

// Reading the configuration is most of what the first text laid out costs: dozens of files parsed and the font
// caches opened. The library's own start is safe from any thread.
FontWarmUp::FontWarmUp()
{
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to be had: the first text reads the configuration itself, as it would anyway.
    }
}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace tk
