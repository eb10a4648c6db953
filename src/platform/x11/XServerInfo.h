// The X server behind the program's display, for the support dialog.
#pragma once

#include <cstdint>
#include <string>

namespace velmora::platform {

// The vendor string of the server and its release number as the connection's setup reports them; empty
// when the program does not run on X (the offscreen platform of the tests, Wayland).
std::string XServerVendor();
uint32_t XServerRelease();

}  // namespace velmora::platform
