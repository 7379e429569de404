#pragma once
// Emptying the shared cookie store (logout).
namespace TNCookie {

// deletes every cookie of the shared store, the device cookie "t" included
void clearCookies();

} // namespace TNCookie
