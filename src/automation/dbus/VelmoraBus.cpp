/*
 * Runs the manager object on the session bus. Start registers the manager and the service name.
 * CreateSession builds and registers one TSessionObject per call and records it in FObjects by
 * session ID. A service watcher reports when a client's bus name disappears, and all of that
 * client's sessions are then released. ReleaseSession is the one path that removes an entry: it
 * unregisters the path, defers deletion and hands the session back to the server.
 */
#include "automation/dbus/VelmoraBus.h"

#include <QDBusConnectionInterface>
#include <vector>

#include "automation/dbus/BusNames.h"
#include "automation/dbus/SessionObject.h"

namespace velmora::automation::dbus {

TVelmoraBus::TVelmoraBus(TAutomationServer& server, QDBusConnection connection, QObject* parent)
    : QObject(parent), FServer(server), FConnection(std::move(connection)) {
  FWatcher.setConnection(FConnection);
  // A client whose unique name is unregistered has left the bus, so only unregistration is
  // watched.
  FWatcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(&FWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &TVelmoraBus::ClientVanished);
}

TVelmoraBus::~TVelmoraBus() {
  for (const auto& [id, object] : FObjects)
    FConnection.unregisterObject(object->Path());
  FConnection.unregisterObject(QString::fromLatin1(kManagerPath));
  if (FServiceRegistered)
    FConnection.unregisterService(QString::fromLatin1(kServiceName));
}

bool TVelmoraBus::Start(QString* error) {
  if (!FConnection.isConnected()) {
    *error = QStringLiteral("There is no session bus: %1").arg(FConnection.lastError().message());
    return false;
  }
  if (!FConnection.registerObject(QString::fromLatin1(kManagerPath), this, QDBusConnection::ExportAllSlots)) {
    *error = QStringLiteral("Cannot register the automation object on the session bus.");
    return false;
  }
  if (!FConnection.registerService(QString::fromLatin1(kServiceName))) {
    // If the name cannot be taken, the manager object registered just before is removed again,
    // leaving nothing on the bus.
    FConnection.unregisterObject(QString::fromLatin1(kManagerPath));
    *error = QStringLiteral("Another program holds the name %1 on the session bus.")
                 .arg(QLatin1String(kServiceName));
    return false;
  }
  FServiceRegistered = true;
  return true;
}

QDBusObjectPath TVelmoraBus::CreateSession() {
  // A direct call has no caller, so the session gets an empty owner and is never watched.
  const QString client = calledFromDBus() ? message().service() : QString();
  auto* object = new TSessionObject(*this, FServer.CreateSession(), client, this);
  if (!FConnection.registerObject(object->Path(), object, QDBusConnection::ExportAllSlots)) {
    // On a failed registration, the session is returned to the server and the object is deleted
    // before the error reply.
    FServer.Release(object->Session());
    delete object;
    if (calledFromDBus())
      sendErrorReply(ErrorName(TAutomationErrorKind::Failed),
                     QStringLiteral("Cannot register the session object."));
    // Once an error reply has been sent, this returned path is not delivered to the client.
    return QDBusObjectPath(QStringLiteral("/"));
  }
  FObjects[object->Session().SessionId()] = object;
  // Each client name is watched once, however many sessions it creates.
  if (!client.isEmpty() && !FWatcher.watchedServices().contains(client))
    FWatcher.addWatchedService(client);
  return QDBusObjectPath(object->Path());
}

int TVelmoraBus::VelmoraVersion() {
  return kAutomationApiVersion;
}

void TVelmoraBus::ReleaseSession(TSessionObject& object) {
  const auto found = FObjects.find(object.Session().SessionId());
  // A session that was already released is not found and nothing happens, so a second Release or a
  // vanish after Release does nothing more.
  if (found == FObjects.end())
    return;
  FObjects.erase(found);
  FConnection.unregisterObject(object.Path());
  // The object may be answering the call that releases it: it goes once that call is done.
  object.deleteLater();
  FServer.Release(object.Session());
}

void TVelmoraBus::ClientVanished(const QString& client) {
  std::vector<TSessionObject*> gone;
  for (const auto& [id, object] : FObjects) {
    if (object->Owner() == client)
      gone.push_back(object);
  }
  // Sessions are collected first because ReleaseSession erases from FObjects, which would
  // invalidate the loop's iterator.
  FWatcher.removeWatchedService(client);
  for (TSessionObject* object : gone)
    ReleaseSession(*object);
}

}  // namespace velmora::automation::dbus
