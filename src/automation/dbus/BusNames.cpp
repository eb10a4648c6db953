/*
 * Maps each automation error kind to the D-Bus error name that a failed call is answered with, all
 * under one shared prefix.
 */
#include "automation/dbus/BusNames.h"

namespace velmora::automation::dbus {

QString ErrorName(TAutomationErrorKind kind) {
  const QString prefix = QStringLiteral("com.morvex.Velmora.Error.");
  switch (kind) {
    case TAutomationErrorKind::NotFound:
      return prefix + QStringLiteral("NotFound");
    case TAutomationErrorKind::Refused:
      return prefix + QStringLiteral("Refused");
    case TAutomationErrorKind::InvalidValue:
      return prefix + QStringLiteral("InvalidValue");
    case TAutomationErrorKind::UnknownSession:
      return prefix + QStringLiteral("UnknownSession");
    case TAutomationErrorKind::UnknownCookie:
      return prefix + QStringLiteral("UnknownCookie");
    case TAutomationErrorKind::Failed:
      // Failed breaks out of the switch, so it shares the final return with any value outside the
      // listed kinds; for example, Refused yields the prefix followed by "Refused".
      break;
  }
  return prefix + QStringLiteral("Failed");
}

}  // namespace velmora::automation::dbus
