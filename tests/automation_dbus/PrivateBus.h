// A private session bus for the length of the test program: a dbus-daemon of its own, stopped at the end.
#pragma once

#include <sys/types.h>
#include <QString>

namespace velmora::automation::dbus::testing {

class TPrivateBus {
 public:
  // Starts the daemon; Address() is empty when that failed.
  TPrivateBus();
  ~TPrivateBus();
  TPrivateBus(const TPrivateBus&) = delete;  // stops its daemon once
  TPrivateBus& operator=(const TPrivateBus&) = delete;

  const QString& Address() const { return FAddress; }

 private:
  QString FAddress;
  pid_t FPid = 0;
};

}  // namespace velmora::automation::dbus::testing
