// One client session on the bus, at /com/morvex/Velmora/Session/N: every method of the automation interface
// with the interface's types (UI4 u, I4 i, BSTR s, DATE d, VARIANT v), plus Advise, Unadvise and Release.
// Only the client that created the session may call it. Failures are error replies named under
// com.morvex.Velmora.Error with the readable message.
#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <memory>

#include "automation/VelmoraIntf.h"

namespace velmora::automation::dbus {

class TVelmoraBus;

class TSessionObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.morvex.Velmora.IVelmoraIntf")

 public:
  TSessionObject(TVelmoraBus& bus, std::shared_ptr<TVelmoraIntf> session, QString owner, QObject* parent);

  TVelmoraIntf& Session() const { return *FSession; }
  const QString& Owner() const { return FOwner; }
  QString Path() const;

 public slots:
  void ConnectWindow(uint Wnd);
  void DisconnectWindow(uint Wnd);
  int VelmoraVersion();
  void ShowVelmora(int Flags);
  void HideVelmora();
  uint OpenCollection(const QString& Filename);
  void CloseCollection(uint CollectionID);
  QDBusVariant GetCollection(uint CollectionID);
  uint AddClip(uint ParentFolderID, uint PrevClipID, const QDBusVariant& Clip);
  void DeleteClip(uint ClipID);
  uint ReplaceClip(uint ClipID, const QDBusVariant& Clip);
  void MoveClip(uint ClipID, uint ParentFolderID, uint PrevClipID);
  uint NewCollection(const QString& Filename);
  int CanModify(uint ClipID);
  int CanContainFolders(uint FolderID);
  uint GetActiveClip();
  uint GetActiveFolder();
  void SetActive(uint ItemID);
  QDBusVariant GetClip(uint ClipID);
  void StartVelPaste(uint Wnd);
  void StartVelType(uint Wnd);
  double CheckCollectionModified(uint CollectionID);
  // The caller's object at Receiver (implementing com.morvex.Velmora.IVelmoraEventIntf) gets the events.
  uint Advise(const QDBusObjectPath& Receiver);
  void Unadvise(uint Cookie);
  // The client lets go of the session; the object goes away.
  void Release();

 private:
  // Runs Call for a caller that owns the session, turning failures into error replies; Fallback is the
  // result sent with an error (ignored by the bus).
  template <typename TResult, typename TCall>
  TResult Run(TCall&& call, TResult fallback);
  template <typename TCall>
  void Run(TCall&& call);
  bool CheckCaller();
  void ReplyError(const QString& name, const std::string& message);

  TVelmoraBus& FBus;
  std::shared_ptr<TVelmoraIntf> FSession;
  QString FOwner;  // the unique bus name of the client that created the session
};

}  // namespace velmora::automation::dbus
