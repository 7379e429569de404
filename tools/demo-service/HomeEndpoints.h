#pragma once
// Endpoints of the home tab, also callable directly (tests wrap them to see what arrives).
#include "DemoService.h"

namespace demo::home {

// "index/home.do": the hot lines and the banner pictures, whose addresses point at this service.
Answer home(const Call &call);
// The pictures this service hands out itself, under "demo/pictures/<name>.png".
Answer picture(const QString &name);

} // namespace demo::home
