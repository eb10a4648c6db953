// A client's event receiver on the bus: each event is a method call on the object the client advised,
// waiting at most kEventTimeoutMs for the answer while the program's event loop keeps running (so the
// windows stay responsive and a client may call back into its session meanwhile).
#pragma once

#include <QDBusConnection>
#include <QString>

#include "automation/AutomationEvents.h"

namespace velmora::automation::dbus {

class TBusEventSink : public TAutomationEventSink {
 public:
  TBusEventSink(QDBusConnection connection, QString client, QString path)
      : FConnection(std::move(connection)), FClient(std::move(client)), FPath(std::move(path)) {}

  // Each raises std::runtime_error with the client's error message, or a timeout message, when the client
  // does not answer properly; the service then drops this receiver.
  void VelPaste(TWindowId window, const TAutomationValue& clip) override;
  void ShutdownNotification() override;
  std::string QueryVelType(TWindowId window) override;
  int32_t QuerySupportedVersion() override;

  const QString& Client() const { return FClient; }

 private:
  QList<QVariant> Call(const char* method, const QList<QVariant>& arguments, const char* replySignature);

  QDBusConnection FConnection;
  QString FClient;  // the client's unique bus name
  QString FPath;
};

}  // namespace velmora::automation::dbus
