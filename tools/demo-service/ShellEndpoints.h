#pragma once
// Endpoints of the application shell, also callable directly (tests wrap them to see what arrives).
#include "DemoService.h"

namespace demo::shell {

// "member/currentUser.do": the member of the request's session, else an anonymous one.
Answer currentUser(const Call &call);
// "conf/multiGet.do": the configuration values of the keys asked for (all when none are named).
Answer multiGet(const Call &call);

} // namespace demo::shell
