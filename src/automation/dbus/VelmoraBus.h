// The automation service on the session bus: takes the name com.morvex.Velmora, serves the manager object
// whose CreateSession makes one session object per call, and releases every session of a client that
// leaves the bus, so a client that dies does not keep the program running.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <map>

#include "automation/AutomationServer.h"

namespace velmora::automation::dbus {

class TSessionObject;

class TVelmoraBus : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.morvex.Velmora.Manager")

 public:
  // Server must outlive this object.
  TVelmoraBus(TAutomationServer& server, QDBusConnection connection, QObject* parent = nullptr);
  ~TVelmoraBus() override;

  // Registers the manager object and the service name. False, with Error set, when the bus is not there or
  // another program holds the name.
  bool Start(QString* error);

  const QDBusConnection& Connection() const { return FConnection; }
  size_t SessionObjectCount() const { return FObjects.size(); }
  // Releases the session and removes its object from the bus.
  void ReleaseSession(TSessionObject& object);

 public slots:
  // A new session for the caller: the path of its object.
  QDBusObjectPath CreateSession();
  // The interface version, as every session's VelmoraVersion answers it.
  int VelmoraVersion();

 private slots:
  void ClientVanished(const QString& client);

 private:
  TAutomationServer& FServer;
  QDBusConnection FConnection;
  QDBusServiceWatcher FWatcher;
  std::map<uint32_t, TSessionObject*> FObjects;  // children of this object, by session number
  bool FServiceRegistered = false;
};

}  // namespace velmora::automation::dbus
