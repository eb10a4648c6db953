/*
 * Starts a forking dbus-daemon through a shell pipe and takes its first output line as the bus
 * address and its second as the daemon's process ID. The destructor ends that process with
 * SIGTERM. If the pipe or either line is missing, the address stays empty and no process is
 * signalled.
 */
#include "PrivateBus.h"

#include <signal.h>
#include <stdio.h>

#include <string>

namespace velmora::automation::dbus::testing {

TPrivateBus::TPrivateBus() {
  FILE* daemon = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
  if (!daemon)
    return;
  char line[1024];
  std::string address;
  std::string pid;
  if (::fgets(line, sizeof line, daemon))
    address = line;
  if (::fgets(line, sizeof line, daemon))
    pid = line;
  ::pclose(daemon);
  // The address must lose its line ending before it is used to connect.
  while (!address.empty() && (address.back() == '\n' || address.back() == '\r'))
    address.pop_back();
  if (address.empty() || pid.empty())
    return;
  FAddress = QString::fromStdString(address);
  FPid = static_cast<pid_t>(std::stol(pid));
}

TPrivateBus::~TPrivateBus() {
  if (FPid > 0)
    ::kill(FPid, SIGTERM);
}

}  // namespace velmora::automation::dbus::testing
