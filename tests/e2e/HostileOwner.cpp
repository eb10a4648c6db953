// Clipboard owners that a clipboard tool must survive, for the end-to-end tests:
//
//   velmora_e2e_hostile_owner silent   takes the clipboard and never answers a request
//   velmora_e2e_hostile_owner huge     offers UTF8_STRING and sends 1 GiB of it through INCR, in chunks, to
//                                      every reader that keeps taking them; the INCR start announces 1 GiB
//   velmora_e2e_hostile_owner lying    the same, but the INCR start announces 1 KiB
//   velmora_e2e_hostile_owner flood    changes the clipboard 100 times a second for 10 seconds: "flood 0000",
//                                      "flood 0001", ... with every tenth change repeating the text before it
//                                      (901 distinct texts, "flood 0000" to "flood 0900"), then prints "done"
//                                      and serves the last text
//
// Each prints "ready" once it owns the clipboard, answers requests as they come (except "silent"), and ends
// when killed or after two minutes. Requests for other targets are refused.
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

xcb_connection_t* connection = nullptr;
xcb_window_t window = 0;

xcb_atom_t Atom(std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

bool TakeClipboard(xcb_atom_t clipboard) {
  xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
  // The owner query is a round trip, so the server has made us the owner once it answers.
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
  const bool owning = owner && owner->owner == window;
  std::free(owner);
  return owning;
}

void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
}

// The property a request names, or the target itself for an old client that names none.
xcb_atom_t RequestProperty(const xcb_selection_request_event_t& request) {
  return request.property != XCB_ATOM_NONE ? request.property : request.target;
}

void ReplyTargets(const xcb_selection_request_event_t& request, const std::vector<xcb_atom_t>& targets) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, RequestProperty(request),
                      XCB_ATOM_ATOM, 32, static_cast<uint32_t>(targets.size()), targets.data());
  Notify(request, RequestProperty(request));
}

void ReplyText(const xcb_selection_request_event_t& request, xcb_atom_t type, const std::string& text) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, RequestProperty(request), type, 8,
                      static_cast<uint32_t>(text.size()), text.data());
  Notify(request, RequestProperty(request));
}

// An INCR transfer in progress: the next chunk goes when the requestor deletes its property.
struct TTransfer {
  xcb_window_t Requestor;
  xcb_atom_t Property;
  uint64_t Sent;
};

// Waits for the next event until Deadline; null on timeout.
xcb_generic_event_t* NextEvent(TClock::time_point deadline) {
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
      return event;
    if (xcb_connection_has_error(connection))
      std::exit(1);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0)
      return nullptr;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&descriptor, 1, static_cast<int>(left));
  }
}

int Serve(std::string_view mode) {
  const xcb_atom_t clipboard = Atom("CLIPBOARD");
  const xcb_atom_t targetsAtom = Atom("TARGETS");
  const xcb_atom_t utf8 = Atom("UTF8_STRING");
  const xcb_atom_t incr = Atom("INCR");
  const std::vector<xcb_atom_t> targets = {targetsAtom, utf8};
  const bool silent = mode == "silent";
  const bool lying = mode == "lying";
  const bool huge = mode == "huge" || lying;
  const bool flood = mode == "flood";

  constexpr uint64_t kHugeBytes = uint64_t{1} << 30;
  // Chunks as large as a request may be, within 1 MiB.
  const uint64_t chunk =
      std::min<uint64_t>(uint64_t{1} << 20, xcb_get_maximum_request_length(connection) * 4 - 64);
  const std::string chunkBytes(chunk, 'h');
  std::vector<TTransfer> transfers;

  constexpr int kFloodChanges = 1000;
  constexpr auto kFloodPeriod = std::chrono::milliseconds(10);
  int change = 0;
  std::string text = "flood 0000";

  if (!TakeClipboard(clipboard)) {
    std::fprintf(stderr, "hostile-owner: could not take the clipboard\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  const TClock::time_point end = TClock::now() + std::chrono::minutes(2);
  TClock::time_point nextChange = TClock::now() + kFloodPeriod;
  for (;;) {
    const TClock::time_point now = TClock::now();
    if (now >= end)
      return 0;
    if (flood && change < kFloodChanges - 1 && now >= nextChange) {
      ++change;
      char name[16];
      std::snprintf(name, sizeof name, "flood %04d", change - change / 10);
      text = name;
      if (!TakeClipboard(clipboard))
        return 1;
      nextChange += kFloodPeriod;
      if (change == kFloodChanges - 1) {
        std::printf("done\n");
        std::fflush(stdout);
      }
    }
    xcb_generic_event_t* event =
        NextEvent(flood && change < kFloodChanges - 1 ? std::min(nextChange, end) : end);
    if (!event)
      continue;
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_REQUEST && !silent) {
      const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
      if (request.target == targetsAtom) {
        ReplyTargets(request, targets);
      } else if (request.target == utf8 && flood) {
        ReplyText(request, utf8, text);
      } else if (request.target == utf8 && huge) {
        // Announce the whole size, then send chunks as the requestor takes them.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
        const uint32_t size = lying ? 1024 : static_cast<uint32_t>(kHugeBytes);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, RequestProperty(request),
                            incr, 32, 1, &size);
        transfers.push_back({request.requestor, RequestProperty(request), 0});
        Notify(request, RequestProperty(request));
      } else {
        Notify(request, XCB_ATOM_NONE);
      }
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto& change = *reinterpret_cast<xcb_property_notify_event_t*>(event);
      for (auto it = transfers.begin(); it != transfers.end(); ++it) {
        if (it->Requestor != change.window || it->Property != change.atom ||
            change.state != XCB_PROPERTY_DELETE)
          continue;
        const uint64_t size = std::min<uint64_t>(chunk, kHugeBytes - it->Sent);
        // Checked, so that a requestor that went away ends its transfer instead of erring for ever.
        xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, it->Requestor, it->Property, utf8,
                                        8, static_cast<uint32_t>(size), chunkBytes.data()));
        it->Sent += size;
        if (error || size == 0) {
          std::free(error);
          transfers.erase(it);
        }
        break;
      }
    } else if (type == XCB_SELECTION_CLEAR) {
      std::printf("lost the clipboard\n");
      std::fflush(stdout);
    }
    std::free(event);
    xcb_flush(connection);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 2 ? argv[1] : "";
  if (mode != "silent" && mode != "huge" && mode != "lying" && mode != "flood") {
    std::fprintf(stderr, "usage: %s silent|huge|lying|flood\n", argv[0]);
    return 2;
  }
  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "hostile-owner: cannot connect to the display\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  const int result = Serve(mode);
  xcb_disconnect(connection);
  return result;
}
