// A client's event receiver for the bus tests: records every event and answers as told.
#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace velmora::automation::dbus::testing {

// The class info names the D-Bus interface under which ExportAllSlots publishes the four public
// slots, so the service's events reach them by that name.
class TTestReceiver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.morvex.Velmora.IVelmoraEventIntf")

 public:
  QStringList Events;
  QVariant LastClip;
  QString VelTypeAnswer;
  int Version = 1;
  // Runs after ShutdownNotification is logged; left empty, the slot only logs.
  std::function<void()> OnShutdown;

 public slots:
  void VelPaste(uint Wnd, const QDBusVariant& Clip) {
    Events << QStringLiteral("VelPaste %1").arg(Wnd);
    LastClip = Clip.variant();
  }
  void ShutdownNotification() {
    Events << QStringLiteral("ShutdownNotification");
    if (OnShutdown)
      OnShutdown();
  }
  // Each slot logs before it answers, so Events keeps the order of the service's calls.
  QString QueryVelType(uint Wnd) {
    Events << QStringLiteral("QueryVelType %1").arg(Wnd);
    return VelTypeAnswer;
  }
  int QuerySupportedVersion() {
    Events << QStringLiteral("QuerySupportedVersion");
    return Version;
  }
};

}  // namespace velmora::automation::dbus::testing
