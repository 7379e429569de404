/*
 * Gives the one program-wide appearance, made on first use and shared by every caller.
 */
#include "platform/ui/NavigationBarAppearance.h"

namespace tk {

NavigationBarAppearance &NavigationBarAppearance::global()
{
    static NavigationBarAppearance appearance;
    return appearance;
}

} // namespace tk
