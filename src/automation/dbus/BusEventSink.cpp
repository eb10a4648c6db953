/*
 * Delivers each automation event to a client as a D-Bus method call on the event interface at the
 * object path the client advised, and turns an error answer or an unexpected reply signature into
 * std::runtime_error. The four event methods differ only in method name, arguments and expected
 * reply signature; they all share Call, which sends, waits and checks.
 */
#include "automation/dbus/BusEventSink.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <stdexcept>

#include "automation/dbus/BusNames.h"
#include "automation/dbus/BusValue.h"

namespace velmora::automation::dbus {

// Call addresses FClient at FPath and waits with QDBus::BlockWithGui. It returns the reply's
// arguments only for a ReplyMessage whose signature equals ReplySignature exactly; for example,
// QueryVelType passes "s", so an answer carrying "i" raises.
QList<QVariant> TBusEventSink::Call(const char* method, const QList<QVariant>& arguments,
                                    const char* replySignature) {
  QDBusMessage message = QDBusMessage::createMethodCall(FClient, FPath, QString::fromLatin1(kEventInterface),
                                                        QString::fromLatin1(method));
  message.setArguments(arguments);
  const QDBusMessage reply = FConnection.call(message, QDBus::BlockWithGui, kEventTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    // The error text uses the readable message when there is one and falls back to the error name
    // when the message is empty.
    const QString text = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    throw std::runtime_error("The automation client " + FClient.toStdString() + " failed to handle " +
                             method + ": " + text.toStdString());
  }
  // An empty ReplySignature, as VelPaste and ShutdownNotification pass, accepts only a reply with
  // no arguments at all.
  if (reply.signature() != QLatin1String(replySignature)) {
    throw std::runtime_error("The automation client " + FClient.toStdString() + " answered " + method +
                             " with the signature \"" + reply.signature().toStdString() + "\" instead of \"" +
                             replySignature + "\"");
  }
  return reply.arguments();
}

void TBusEventSink::VelPaste(TWindowId window, const TAutomationValue& clip) {
  Call(
      "VelPaste",
      {QVariant::fromValue(static_cast<uint>(window)), QVariant::fromValue(QDBusVariant(ToBusVariant(clip)))},
      "");
}

void TBusEventSink::ShutdownNotification() {
  Call("ShutdownNotification", {}, "");
}

std::string TBusEventSink::QueryVelType(TWindowId window) {
  // at(0) runs only after Call has confirmed the signature "s", so the reply holds exactly one
  // string.
  return Call("QueryVelType", {QVariant::fromValue(static_cast<uint>(window))}, "s")
      .at(0)
      .toString()
      .toStdString();
}

int32_t TBusEventSink::QuerySupportedVersion() {
  // As with QueryVelType, the "i" check in Call guarantees one int argument before at(0).
  return Call("QuerySupportedVersion", {}, "i").at(0).toInt();
}

}  // namespace velmora::automation::dbus
