#include "platform/x11/XcbConnection.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>

namespace velmora::platform {

TXcbFree::~TXcbFree() {
  std::free(Pointer);
}

TXcbConnection::TXcbConnection() {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
    xcb_screen_next(&screens);
  if (screens.rem == 0) {
    xcb_disconnect(connection);
    return;
  }
  FConnection = connection;
  FScreen = screens.data;
}

TXcbConnection::~TXcbConnection() {
  FNotifier.reset();
  for (xcb_generic_event_t* event : FKept)
    std::free(event);
  if (FConnection)
    xcb_disconnect(FConnection);
}

uint32_t TXcbConnection::Atom(std::string_view name) {
  if (const auto it = FAtoms.find(name); it != FAtoms.end())
    return it->second;
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
  TXcbFree freeReply{reply};
  const uint32_t atom = reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
  if (atom != XCB_ATOM_NONE)
    FAtoms.emplace(std::string(name), atom);
  return atom;
}

std::string TXcbConnection::AtomName(uint32_t atom) {
  for (const auto& [name, known] : FAtoms)
    if (known == atom)
      return name;
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(FConnection, xcb_get_atom_name(FConnection, atom), nullptr);
  TXcbFree freeReply{reply};
  if (!reply)
    return {};
  std::string name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
  FAtoms.emplace(name, atom);
  return name;
}

bool TXcbConnection::Sync() {
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr);
  TXcbFree freeReply{reply};
  ScheduleDelivery();
  return reply != nullptr;
}

xcb_generic_event_t* TXcbConnection::WaitForEvent(
    const std::function<bool(const xcb_generic_event_t&)>& match,
    std::chrono::steady_clock::time_point deadline, TOtherEvents others) {
  if (others == TOtherEvents::Keep) {
    for (auto it = FKept.begin(); it != FKept.end(); ++it) {
      if (match(**it)) {
        xcb_generic_event_t* event = *it;
        FKept.erase(it);
        return event;
      }
    }
  }
  xcb_generic_event_t* event = ReadUntil(match, deadline, others);
  if (FNotifier)
    ScheduleDelivery();
  return event;
}

bool TXcbConnection::AwaitEvent(const std::function<bool(const xcb_generic_event_t&)>& match,
                                std::chrono::steady_clock::time_point deadline) {
  xcb_generic_event_t* event = ReadUntil(match, deadline, TOtherEvents::Keep);
  if (!event)
    return false;
  FKept.push_back(event);
  ScheduleDelivery();
  return true;
}

xcb_generic_event_t* TXcbConnection::ReadUntil(const std::function<bool(const xcb_generic_event_t&)>& match,
                                               std::chrono::steady_clock::time_point deadline,
                                               TOtherEvents others) {
  xcb_flush(FConnection);
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
      if (match(*event))
        return event;
      if (others == TOtherEvents::Keep)
        FKept.push_back(event);
      else
        std::free(event);
    }
    if (xcb_connection_has_error(FConnection))
      return nullptr;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return nullptr;
    pollfd descriptor{xcb_get_file_descriptor(FConnection), POLLIN, 0};
    poll(&descriptor, 1, static_cast<int>(left.count()) + 1);
  }
}

void TXcbConnection::SetEventHandler(std::function<void(const xcb_generic_event_t&)> handler) {
  FHandler = std::move(handler);
  if (!FHandler) {
    FNotifier.reset();
    return;
  }
  if (!FNotifier) {
    FNotifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(FConnection), QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { Deliver(); });
  }
  ScheduleDelivery();
}

void TXcbConnection::ScheduleDelivery() {
  if (!FNotifier) {
    DropEvents();  // nobody handles events on this connection: they must not pile up
    return;
  }
  if (FDeliveryScheduled)
    return;
  FDeliveryScheduled = true;
  QTimer::singleShot(0, FNotifier.get(), [this] { Deliver(); });
}

void TXcbConnection::DropEvents() {
  for (xcb_generic_event_t* event : FKept)
    std::free(event);
  FKept.clear();
  while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection))
    std::free(event);
}

void TXcbConnection::Deliver() {
  FDeliveryScheduled = false;
  for (;;) {
    xcb_generic_event_t* event = nullptr;
    if (!FKept.empty()) {
      event = FKept.front();
      FKept.pop_front();
    } else {
      event = xcb_poll_for_event(FConnection);
    }
    if (!event) {
      // A broken connection keeps the socket readable for ever: stop listening instead of spinning.
      if (xcb_connection_has_error(FConnection) && FNotifier)
        FNotifier->setEnabled(false);
      return;
    }
    TXcbFree freeEvent{event};
    if (!FHandler)
      return;
    FHandler(*event);  // may wait for events or send requests itself
  }
}

}  // namespace velmora::platform
