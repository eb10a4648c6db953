// An X connection of a backend's own: atoms, a round trip to the server, bounded waits for one event, and
// delivery of the other events through the Qt event loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <xcb/xcb.h>

class QSocketNotifier;

namespace velmora::platform {

// Events that arrive while a caller waits for a particular one (or a reply) are kept and handed to the
// event handler from the event loop later, so none is lost and none is handled inside another request.
class TXcbConnection {
 public:
  // Connects to the display named by DISPLAY; Connected() tells whether that worked.
  TXcbConnection();
  ~TXcbConnection();
  TXcbConnection(const TXcbConnection&) = delete;
  TXcbConnection& operator=(const TXcbConnection&) = delete;

  bool Connected() const { return FConnection != nullptr; }
  xcb_connection_t* Raw() const { return FConnection; }
  uint32_t Root() const { return FScreen ? FScreen->root : 0; }
  const xcb_screen_t* Screen() const { return FScreen; }

  uint32_t Atom(std::string_view name);
  std::string AtomName(uint32_t atom);
  // Returns once the server has carried out every request sent so far; false when the connection broke.
  bool Sync();

  // What a wait does with the events it reads that are not the one it waits for.
  enum class TOtherEvents { Keep, Drop };
  // Waits until Deadline for an event that Match accepts and returns it (free with std::free). Keep: the
  // other events are kept for the handler, and events kept earlier are looked at first. Drop: they are
  // dropped, for a caller that has no use for what came before. Null on timeout or a broken connection.
  xcb_generic_event_t* WaitForEvent(const std::function<bool(const xcb_generic_event_t&)>& match,
                                    std::chrono::steady_clock::time_point deadline,
                                    TOtherEvents others = TOtherEvents::Keep);
  // Waits until Deadline for a new event that Match accepts, keeping it and all others for the handler;
  // false on timeout or a broken connection.
  bool AwaitEvent(const std::function<bool(const xcb_generic_event_t&)>& match,
                  std::chrono::steady_clock::time_point deadline);

  // Events are handed to Handler from the Qt event loop of the calling thread (which needs a
  // QCoreApplication); an empty handler stops the delivery.
  void SetEventHandler(std::function<void(const xcb_generic_event_t&)> handler);
  // Delivers events that xcb read while waiting for a reply: they make the socket no more readable.
  // Backends call this after their requests; the delivery happens from the event loop. Without a handler
  // the events are dropped at once.
  void ScheduleDelivery();
  // Drops every event read or kept so far.
  void DropEvents();

 private:
  void Deliver();
  // Reads events until one matches (returned) or Deadline passes (null); the others are kept.
  xcb_generic_event_t* ReadUntil(const std::function<bool(const xcb_generic_event_t&)>& match,
                                 std::chrono::steady_clock::time_point deadline, TOtherEvents others);

  xcb_connection_t* FConnection = nullptr;
  const xcb_screen_t* FScreen = nullptr;  // in the connection's setup data
  std::map<std::string, uint32_t, std::less<>> FAtoms;
  std::deque<xcb_generic_event_t*> FKept;
  std::function<void(const xcb_generic_event_t&)> FHandler;
  std::unique_ptr<QSocketNotifier> FNotifier;
  bool FDeliveryScheduled = false;
};

// Frees an xcb reply or event when leaving scope.
struct TXcbFree {
  void* Pointer;
  ~TXcbFree();
};

}  // namespace velmora::platform
