/*
 * Collects each module's registration function as its static Module object is built, and
 * registerAll runs every collected function on a service.
 */
#include "DemoService.h"

#include <vector>

namespace demo {

static std::vector<void (*)(DemoService &)> &modules()
{
    // This list is local to a function, so it exists before any Module in another file adds to it.
    static std::vector<void (*)(DemoService &)> list;
    return list;
}

Module::Module(void (*registerFn)(DemoService &)) { modules().push_back(registerFn); }

void registerAll(DemoService &service)
{
    for (auto fn : modules())
        fn(service);
}

} // namespace demo
