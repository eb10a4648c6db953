// Prints the window that owns an X selection (for example _NET_SYSTEM_TRAY_S0, which a tray host takes when
// it is ready to embed icons) and exits 0; exits 1 when nobody owns it, 2 without a display.
//
//   velmora_e2e_selection_owner SELECTION
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SELECTION\n", argv[0]);
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    xcb_disconnect(connection);
    return 2;
  }
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(argv[1])), argv[1]),
      nullptr);
  xcb_window_t owner = XCB_NONE;
  if (atom != nullptr) {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    if (reply != nullptr)
      owner = reply->owner;
    std::free(reply);
  }
  std::free(atom);
  xcb_disconnect(connection);
  if (owner == XCB_NONE)
    return 1;
  std::printf("0x%x\n", owner);
  return 0;
}
