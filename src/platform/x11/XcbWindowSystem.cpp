/*
 * Tracks and drives other applications' windows over one xcb connection. The constructor
 * subscribes to property and focus changes on the root window and routes events to OnEvent, which
 * reads the active window again and fires a change only when it differs from FLastActive. Queries
 * go through Property or MapState, each a blocking round trip that waits for its reply. Whether
 * the window manager lists _NET_ACTIVE_WINDOW as supported is asked once and cached. That answer
 * decides where ActiveWindowId reads from, how Activate asks for focus, and which events OnEvent
 * counts as a change.
 */
#include "platform/x11/XcbWindowSystem.h"

#include <xcb/xcb.h>

#include <cstring>

#include "model/Utf8.h"

namespace velmora::platform {

namespace {

constexpr uint32_t kMostTitleBytes = 64 * 1024;
constexpr uint32_t kMostClassBytes = 4 * 1024;
constexpr uint32_t kMostTypes = 32;
// The requester is a pager-like tool acting for the user, so focus-stealing prevention lets it through.
constexpr uint32_t kSourceIndicationPager = 2;

// Each Latin-1 byte is its own code point, so a byte 0xE9 becomes the two UTF-8 bytes of é.
std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text)
    model::AppendUtf8(utf8, static_cast<unsigned char>(c));
  return utf8;
}

// Reads the first four bytes in host order, the order xcb hands back 32-bit property items in;
// fewer than four bytes, such as an absent property's empty string, give 0.
uint32_t FirstWord(const std::string& bytes) {
  uint32_t word = 0;
  if (bytes.size() >= sizeof word)
    std::memcpy(&word, bytes.data(), sizeof word);
  return word;
}

}  // namespace

TXcbWindowSystem::TXcbWindowSystem() {
  // Without a connection no atom is fetched and no handler is set, and ActiveWindowId returns 0.
  if (!FConnection.Connected())
    return;
  FActiveAtom = FConnection.Atom("_NET_ACTIVE_WINDOW");
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE;
  // Property changes on the root report _NET_ACTIVE_WINDOW updates; focus changes serve the case
  // where no window manager maintains that property.
  xcb_change_window_attributes(FConnection.Raw(), FConnection.Root(), XCB_CW_EVENT_MASK, &mask);
  // Seeded here so the first event is compared against the state at construction.
  FLastActive = ActiveWindowId();
  FConnection.SetEventHandler([this](const xcb_generic_event_t& event) { OnEvent(event); });
}

std::optional<std::string> TXcbWindowSystem::Property(TWindowId window, uint32_t property, uint32_t type,
                                                      uint32_t maxBytes) {
  // The length is asked in 32-bit words, rounded up: 4 bytes ask 1 word, 4097 bytes ask 1025;
  // delete is 0 so reading leaves the property in place.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      FConnection.Raw(),
      xcb_get_property(FConnection.Raw(), 0, window, property, type, 0, (maxBytes + 3) / 4), nullptr);
  TXcbFree freeReply{reply};
  FConnection.ScheduleDelivery();
  // A reply type of None is how the server says the property does not exist.
  if (!reply || reply->type == XCB_ATOM_NONE)
    return std::nullopt;
  const int length = xcb_get_property_value_length(reply);
  const auto* value = static_cast<const char*>(xcb_get_property_value(reply));
  // Clipped again because rounding up to whole words can return up to three bytes past maxBytes.
  return std::string(value, std::min<size_t>(static_cast<size_t>(length), maxBytes));
}

bool TXcbWindowSystem::WindowManagerActivates() {
  if (!FWindowManagerActivates) {
    const auto supported =
        Property(FConnection.Root(), FConnection.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 4 * 1024 * 4);
    bool found = false;
    // Each 4-byte item is one atom; the loop stops at the first match.
    for (size_t i = 0; supported && i + 4 <= supported->size() && !found; i += 4)
      found = FirstWord(supported->substr(i, 4)) == FActiveAtom;
    FWindowManagerActivates = found;
  }
  return *FWindowManagerActivates;
}

TWindowId TXcbWindowSystem::ActiveWindowId() {
  if (!FConnection.Connected())
    return 0;
  if (WindowManagerActivates())
    return FirstWord(Property(FConnection.Root(), FActiveAtom, XCB_ATOM_WINDOW, 4).value_or(""));
  xcb_get_input_focus_reply_t* focus =
      xcb_get_input_focus_reply(FConnection.Raw(), xcb_get_input_focus(FConnection.Raw()), nullptr);
  TXcbFree freeFocus{focus};
  // Focus values None (0) and PointerRoot (1) are not windows, and focus on the root means no
  // application window holds it.
  if (!focus || focus->focus == FConnection.Root() || focus->focus <= XCB_INPUT_FOCUS_POINTER_ROOT)
    return 0;
  return focus->focus;
}

std::optional<TWindowInfo> TXcbWindowSystem::ActiveWindow() {
  const TWindowId window = ActiveWindowId();
  return window ? Describe(window) : std::nullopt;
}

std::optional<TWindowInfo> TXcbWindowSystem::Describe(TWindowId window) {
  if (!WindowExists(window))
    return std::nullopt;
  TWindowInfo info;
  info.Id = window;
  // WM_CLASS holds "instance\0class\0"; the class is the part programs are known by.
  const std::string wmClass =
      Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kMostClassBytes).value_or("");
  // E.g. "xterm\0XTerm\0" has its first NUL at 5, leaving "XTerm\0", whose class is "XTerm"; with
  // no NUL the class stays empty.
  if (const size_t end = wmClass.find('\0'); end != std::string::npos) {
    const std::string rest = wmClass.substr(end + 1);
    info.Class = rest.substr(0, rest.find('\0'));
  }
  // The EWMH UTF-8 title is preferred; the older WM_NAME is read as Latin-1 STRING when it is
  // absent.
  if (auto title = Property(window, FConnection.Atom("_NET_WM_NAME"), FConnection.Atom("UTF8_STRING"),
                            kMostTitleBytes))
    info.Title = std::move(*title);
  else
    info.Title =
        Latin1ToUtf8(Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, kMostTitleBytes).value_or(""));
  const std::string types =
      Property(window, FConnection.Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, kMostTypes * 4).value_or("");
  // Each 4-byte item is a type atom, at most kMostTypes of them, turned into its name.
  for (size_t i = 0; i + 4 <= types.size(); i += 4)
    info.Types.push_back(FConnection.AtomName(FirstWord(types.substr(i, 4))));
  // Stays 0 when the window does not publish a process id.
  info.ProcessId =
      FirstWord(Property(window, FConnection.Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 4).value_or(""));
  return info;
}

std::optional<uint8_t> TXcbWindowSystem::MapState(TWindowId window) {
  if (!FConnection.Connected() || window == 0)
    return std::nullopt;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      FConnection.Raw(), xcb_get_window_attributes(FConnection.Raw(), window), nullptr);
  TXcbFree freeReply{reply};
  FConnection.ScheduleDelivery();
  // A failed request, such as one for a destroyed window, gives no reply, which is what
  // WindowExists relies on.
  return reply ? std::optional<uint8_t>(reply->map_state) : std::nullopt;
}

bool TXcbWindowSystem::WindowExists(TWindowId window) {
  return MapState(window).has_value();
}

bool TXcbWindowSystem::IsWindowVisible(TWindowId window) {
  // A mapped window with an unmapped ancestor is Unviewable, not Viewable, so it counts as hidden;
  // a missing window compares unequal too.
  return MapState(window) == XCB_MAP_STATE_VIEWABLE;
}

bool TXcbWindowSystem::Activate(TWindowId window, std::chrono::milliseconds timeout) {
  if (!WindowExists(window))
    return false;
  // Already active: no request is sent, so no window manager reaction is awaited.
  if (ActiveWindowId() == window)
    return true;
  // Taken before sending so that the whole wait, including the request, fits within the timeout.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  if (WindowManagerActivates()) {
    // The EWMH activation request: data 0 is the source indication, data 1 the timestamp, sent to
    // the root with the substructure masks so the window manager receives it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = FActiveAtom;
    message.data.data32[0] = kSourceIndicationPager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(FConnection.Raw(), 0, FConnection.Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
  } else {
    // Without window manager support the window is raised and focused directly; focus reverts to
    // its parent if it later becomes unviewable.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(FConnection.Raw(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(FConnection.Raw(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  }
  // xcb buffers requests, so without the flush the loop could wait for a change that was never
  // asked for.
  xcb_flush(FConnection.Raw());
  // Confirmed once the window manager names it as active; each change of the property wakes us.
  for (;;) {
    // Checked before each wait so a change that arrived before the wait began still counts.
    if (ActiveWindowId() == window)
      return true;
    const bool changed = FConnection.AwaitEvent(
        [this](const xcb_generic_event_t& candidate) {
          // The 0x80 bit only marks a sent event and is stripped before comparing types.
          const uint8_t type = candidate.response_type & 0x7F;
          if (type == XCB_FOCUS_IN)
            return true;
          return type == XCB_PROPERTY_NOTIFY &&
                 reinterpret_cast<const xcb_property_notify_event_t&>(candidate).atom == FActiveAtom;
        },
        deadline);
    // On timeout the state is read one last time so a change that came just at the deadline is not
    // missed.
    if (!changed)
      return ActiveWindowId() == window;
  }
}

void TXcbWindowSystem::OnEvent(const xcb_generic_event_t& event) {
  const uint8_t type = event.response_type & 0x7F;
  const bool activeChanged =
      (type == XCB_PROPERTY_NOTIFY &&
       reinterpret_cast<const xcb_property_notify_event_t&>(event).atom == FActiveAtom) ||
      (type == XCB_FOCUS_IN && !WindowManagerActivates());
  if (!activeChanged)
    return;
  const TWindowId active = ActiveWindowId();
  // Repeated notifications that leave the same window active fire nothing.
  if (active == FLastActive)
    return;
  FLastActive = active;
  FireActiveWindowChanged(active);
}

}  // namespace velmora::platform
