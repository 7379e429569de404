#include "DemoService.h"

namespace demo {

// Modules add their register functions here as their endpoints arrive.
void registerAll(DemoService &service)
{
    (void)service;
}

} // namespace demo
