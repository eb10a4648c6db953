// The names Velmora uses on the session bus: the service, its objects and interfaces, and its error names.
#pragma once

#include <QString>

#include "automation/AutomationErrors.h"

namespace velmora::automation::dbus {

inline constexpr char kServiceName[] = "com.morvex.Velmora";
inline constexpr char kManagerPath[] = "/com/morvex/Velmora";
inline constexpr char kSessionPathPrefix[] = "/com/morvex/Velmora/Session/";
inline constexpr char kManagerInterface[] = "com.morvex.Velmora.Manager";
inline constexpr char kSessionInterface[] = "com.morvex.Velmora.IVelmoraIntf";
inline constexpr char kEventInterface[] = "com.morvex.Velmora.IVelmoraEventIntf";

// How long an event call waits for the client's answer before the client counts as gone.
inline constexpr int kEventTimeoutMs = 5000;

// "com.morvex.Velmora.Error.Refused" and its kin.
QString ErrorName(TAutomationErrorKind kind);

}  // namespace velmora::automation::dbus
