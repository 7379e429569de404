#include "platform/ui/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace tk {

// Reading the configuration is most of what the first text laid out costs: dozens of files parsed and the font
// caches opened. The library's own start is safe from any thread.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace tk
