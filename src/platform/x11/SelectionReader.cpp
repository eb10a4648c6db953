// Selection transfers from other X11 clients: ConvertSelection, then the property read at once or in INCR
// chunks, each wait bounded by poll on the connection's descriptor.
#include "platform/x11/SelectionReader.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace velmora::platform {

namespace {

using TClock = std::chrono::steady_clock;

}  // namespace

TSelectionReader::TSelectionReader(std::chrono::milliseconds timeout, size_t maxBytes)
    : FTimeout(timeout), FMaxBytes(maxBytes) {
  if (!FConnection.Connected())
    return;
  FSelection = FConnection.Atom("CLIPBOARD");
  FProperty = FConnection.Atom("VELMORA_SELECTION");
  CreateWindow();
}

void TSelectionReader::CreateWindow() {
  xcb_connection_t* connection = FConnection.Raw();
  const xcb_screen_t* screen = FConnection.Screen();
  FWindow = xcb_generate_id(connection);
  // Property changes on this window drive INCR transfers.
  const uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, FWindow, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &eventMask);
  xcb_flush(connection);
}

void TSelectionReader::AbandonTransfer() {
  // An owner still sending INCR chunks writes to the window it was given; with that window gone its
  // chunks cannot land in the property of a later transfer.
  xcb_destroy_window(FConnection.Raw(), FWindow);
  CreateWindow();
}

TSelectionReader::~TSelectionReader() = default;

bool TSelectionReader::HasOwner() {
  if (!FConnection.Connected())
    return false;
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      FConnection.Raw(), xcb_get_selection_owner(FConnection.Raw(), FSelection), nullptr);
  TXcbFree freeReply{reply};
  return reply && reply->owner != XCB_WINDOW_NONE;
}

bool TSelectionReader::WaitFor(uint8_t responseType, TClock::time_point deadline, void* notify) {
  xcb_generic_event_t* event = FConnection.WaitForEvent(
      [&](const xcb_generic_event_t& candidate) {
        const uint8_t type = candidate.response_type & 0x7f;
        if (type != responseType)
          return false;
        if (type != XCB_PROPERTY_NOTIFY)
          return true;
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(candidate);
        return change.atom == FProperty && change.state == XCB_PROPERTY_NEW_VALUE;
      },
      deadline, TXcbConnection::TOtherEvents::Drop);
  TXcbFree freeEvent{event};
  if (!event)
    return false;
  if (notify)
    std::memcpy(notify, event, sizeof(xcb_selection_notify_event_t));
  return true;
}

bool TSelectionReader::Convert(uint32_t target) {
  // An answer that came too late for an earlier request must not be taken for this one's.
  FConnection.DropEvents();
  xcb_connection_t* connection = FConnection.Raw();
  xcb_delete_property(connection, FWindow, FProperty);
  xcb_convert_selection(connection, FWindow, FSelection, target, FProperty, XCB_CURRENT_TIME);
  xcb_flush(connection);
  const TClock::time_point deadline = TClock::now() + FTimeout;
  for (;;) {
    xcb_selection_notify_event_t notify{};
    if (!WaitFor(XCB_SELECTION_NOTIFY, deadline, &notify))
      return false;
    if (notify.requestor != FWindow || notify.selection != FSelection || notify.target != target)
      continue;
    return notify.property != XCB_ATOM_NONE;
  }
}

bool TSelectionReader::TakeProperty(uint32_t& type, std::string& bytes, size_t maxBytes, TBlockRead& block) {
  type = XCB_ATOM_NONE;
  uint32_t offset = 0;  // in 32-bit units, as GetProperty counts
  for (;;) {
    // Deleting with the last part keeps the property until everything was read.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(FConnection.Raw(),
                               xcb_get_property(FConnection.Raw(), 1, FWindow, FProperty,
                                                XCB_GET_PROPERTY_TYPE_ANY, offset, 1u << 24),
                               nullptr);
    TXcbFree freeReply{reply};
    if (!reply) {
      block.Status = TBlockRead::TStatus::Failed;
      return false;
    }
    type = reply->type;
    const size_t length = static_cast<size_t>(xcb_get_property_value_length(reply));
    // The reply says how much follows, so an oversized value is refused before any of it is kept.
    if (length > maxBytes - bytes.size() || reply->bytes_after > maxBytes - bytes.size() - length) {
      xcb_delete_property(FConnection.Raw(), FWindow, FProperty);
      xcb_flush(FConnection.Raw());
      block.Status = TBlockRead::TStatus::TooLarge;
      block.SizeAtLeast = uint64_t{bytes.size()} + length + reply->bytes_after;
      return false;
    }
    bytes.append(static_cast<const char*>(xcb_get_property_value(reply)), length);
    if (reply->bytes_after == 0)
      return true;
    offset += static_cast<uint32_t>(length / 4);
  }
}

std::optional<std::vector<std::string>> TSelectionReader::Targets() {
  if (!FConnection.Connected() || !HasOwner())
    return std::vector<std::string>();
  if (!Convert(FConnection.Atom("TARGETS")))
    return std::nullopt;
  uint32_t type = 0;
  std::string bytes;
  TBlockRead block;
  if (!TakeProperty(type, bytes, FMaxBytes, block))
    return std::nullopt;
  std::vector<std::string> names;
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    uint32_t atom = 0;
    std::memcpy(&atom, bytes.data() + at, 4);
    if (atom != XCB_ATOM_NONE)
      names.push_back(FConnection.AtomName(atom));
  }
  return names;
}

std::optional<std::string> TSelectionReader::Read(std::string_view target) {
  TBlockRead block = ReadBlock(target, FMaxBytes);
  if (block.Status != TBlockRead::TStatus::Delivered)
    return std::nullopt;
  return std::move(block.Bytes);
}

TBlockRead TSelectionReader::ReadBlock(std::string_view target, size_t maxBytes) {
  TBlockRead block;
  if (!FConnection.Connected() || !Convert(FConnection.Atom(target)))
    return block;
  uint32_t type = 0;
  std::string bytes;
  // The INCR announcement is a 32-bit size, so it never counts against a bound.
  if (!TakeProperty(type, bytes, std::max<size_t>(maxBytes, 4), block))
    return block;
  if (type != FConnection.Atom("INCR")) {
    if (bytes.size() > maxBytes) {
      block.Status = TBlockRead::TStatus::TooLarge;
      block.SizeAtLeast = bytes.size();
      return block;
    }
    block.Status = TBlockRead::TStatus::Delivered;
    block.Bytes = std::move(bytes);
    return block;
  }
  // INCR: the property we just deleted started the transfer and holds a lower bound of the size; each new
  // value is the next chunk and an empty one ends it.
  if (bytes.size() >= 4) {
    uint32_t announced = 0;
    std::memcpy(&announced, bytes.data(), 4);
    if (announced > maxBytes) {
      block.Status = TBlockRead::TStatus::TooLarge;
      block.SizeAtLeast = announced;
      AbandonTransfer();
      return block;
    }
  }
  std::string whole;
  for (;;) {
    if (!WaitFor(XCB_PROPERTY_NOTIFY, TClock::now() + FTimeout)) {
      AbandonTransfer();
      return block;
    }
    const size_t before = whole.size();
    if (!TakeProperty(type, whole, maxBytes, block)) {
      AbandonTransfer();
      return block;
    }
    if (whole.size() == before) {
      block.Status = TBlockRead::TStatus::Delivered;
      block.Bytes = std::move(whole);
      return block;
    }
  }
}

}  // namespace velmora::platform
