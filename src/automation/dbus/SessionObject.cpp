/*
 * Exposes one TVelmoraIntf session as a D-Bus object. Each slot converts its bus arguments, calls
 * the matching session method inside Run, and converts the result back. Run first checks that the
 * caller is the bus name that created the session. It then turns an EAutomationError into an error
 * reply named by its kind and any other std::exception into Failed, returning a fallback the bus
 * does not deliver. ConnectWindow alone replies before doing its work, and Advise wraps the
 * caller's object path in a TBusEventSink on the bus connection.
 */
#include "automation/dbus/SessionObject.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <optional>
#include <utility>

#include "automation/AutomationErrors.h"
#include "automation/dbus/BusEventSink.h"
#include "automation/dbus/BusNames.h"
#include "automation/dbus/BusValue.h"
#include "automation/dbus/VelmoraBus.h"

namespace velmora::automation::dbus {

namespace {

std::string Utf8(const QString& text) {
  // toStdString yields UTF-8.
  return text.toStdString();
}

// The item value a client sent, or none when the bus value is not one: AddClip and ReplaceClip then answer 0,
// as they do for a value the service finds malformed.
std::optional<TAutomationValue> ReceivedItem(const QDBusVariant& clip) {
  // A bus value of an unused type, or one nested too deeply, maps to none, so the slot answers 0
  // rather than sending an InvalidValue error reply.
  try {
    return FromBusVariant(clip.variant());
  } catch (const EAutomationError&) {
    return std::nullopt;
  }
}

}  // namespace

TSessionObject::TSessionObject(TVelmoraBus& bus, std::shared_ptr<TVelmoraIntf> session, QString owner,
                               QObject* parent)
    : QObject(parent), FBus(bus), FSession(std::move(session)), FOwner(std::move(owner)) {}

QString TSessionObject::Path() const {
  // For example, session 7 is served at the prefix followed by "7".
  return QString::fromLatin1(kSessionPathPrefix) + QString::number(FSession->SessionId());
}

void TSessionObject::ReplyError(const QString& name, const std::string& message) {
  // A direct C++ call has no message to answer, so the error is dropped there.
  if (calledFromDBus())
    sendErrorReply(name, QString::fromStdString(message));
}

bool TSessionObject::CheckCaller() {
  // message().service() is the caller's unique bus name, compared against the owner recorded at
  // creation; a direct call skips the check.
  if (calledFromDBus() && message().service() != FOwner) {
    ReplyError(ErrorName(TAutomationErrorKind::UnknownSession), "The session belongs to another client.");
    return false;
  }
  return true;
}

template <typename TResult, typename TCall>
TResult TSessionObject::Run(TCall&& call, TResult fallback) {
  if (!CheckCaller())
    return fallback;
  // Handlers are tried in order, so an EAutomationError keeps its own kind and only other
  // exceptions become Failed.
  try {
    return call();
  } catch (const EAutomationError& error) {
    ReplyError(ErrorName(error.Kind()), error.what());
  } catch (const std::exception& error) {
    ReplyError(ErrorName(TAutomationErrorKind::Failed), error.what());
  }
  return fallback;
}

template <typename TCall>
void TSessionObject::Run(TCall&& call) {
  // The void form wraps Call in a lambda that returns true, so both forms share one
  // check-and-catch path.
  Run<bool>(
      [&call] {
        call();
        return true;
      },
      false);
}

void TSessionObject::ConnectWindow(uint Wnd) {
  // Another client's or a released session is refused as by every method, before the early reply.
  if (!Run<bool>(
          [&] {
            FSession->CheckLive();
            return true;
          },
          false))
    return;
  // ConnectWindow asks the client's receivers for their version. A client that waits for this reply
  // without serving its own object meanwhile (a plain synchronous call) could not answer before the event
  // timeout and would lose its receiver, so the reply goes out first.
  if (calledFromDBus()) {
    // setDelayedReply stops Qt from sending its own reply when the slot returns, because the
    // explicit reply is sent on the next line.
    setDelayedReply(true);
    connection().send(message().createReply());
  }
  try {
    FSession->ConnectWindow(Wnd);
  } catch (const std::exception&) {
    // Answered already; a receiver that failed was dropped by the session.
  }
}

void TSessionObject::DisconnectWindow(uint Wnd) {
  Run([&] { FSession->DisconnectWindow(Wnd); });
}

int TSessionObject::VelmoraVersion() {
  return Run<int>([&] { return FSession->VelmoraVersion(); }, 0);
}

void TSessionObject::ShowVelmora(int Flags) {
  Run([&] { FSession->ShowVelmora(Flags); });
}

void TSessionObject::HideVelmora() {
  Run([&] { FSession->HideVelmora(); });
}

uint TSessionObject::OpenCollection(const QString& Filename) {
  return Run<uint>([&] { return FSession->OpenCollection(Utf8(Filename)); }, 0);
}

void TSessionObject::CloseCollection(uint CollectionID) {
  Run([&] { FSession->CloseCollection(CollectionID); });
}

QDBusVariant TSessionObject::GetCollection(uint CollectionID) {
  // An error falls back to an empty list, the same answer as for a missing collection.
  return Run<QDBusVariant>([&] { return QDBusVariant(ToBusVariant(FSession->GetCollection(CollectionID))); },
                           QDBusVariant(QVariantList()));
}

uint TSessionObject::AddClip(uint ParentFolderID, uint PrevClipID, const QDBusVariant& Clip) {
  return Run<uint>(
      [&]() -> uint {
        const std::optional<TAutomationValue> value = ReceivedItem(Clip);
        // When the bus value is not an item value, the session's AddClip is not called at all.
        return value ? FSession->AddClip(ParentFolderID, PrevClipID, *value) : 0;
      },
      0);
}

void TSessionObject::DeleteClip(uint ClipID) {
  Run([&] { FSession->DeleteClip(ClipID); });
}

uint TSessionObject::ReplaceClip(uint ClipID, const QDBusVariant& Clip) {
  return Run<uint>(
      [&]() -> uint {
        const std::optional<TAutomationValue> value = ReceivedItem(Clip);
        return value ? FSession->ReplaceClip(ClipID, *value) : 0;  // the old clip stays without a new one
      },
      0);
}

void TSessionObject::MoveClip(uint ClipID, uint ParentFolderID, uint PrevClipID) {
  Run([&] { FSession->MoveClip(ClipID, ParentFolderID, PrevClipID); });
}

uint TSessionObject::NewCollection(const QString& Filename) {
  return Run<uint>([&] { return FSession->NewCollection(Utf8(Filename)); }, 0);
}

int TSessionObject::CanModify(uint ClipID) {
  return Run<int>([&] { return FSession->CanModify(ClipID); }, 0);
}

int TSessionObject::CanContainFolders(uint FolderID) {
  return Run<int>([&] { return FSession->CanContainFolders(FolderID); }, 0);
}

uint TSessionObject::GetActiveClip() {
  return Run<uint>([&] { return FSession->GetActiveClip(); }, 0);
}

uint TSessionObject::GetActiveFolder() {
  return Run<uint>([&] { return FSession->GetActiveFolder(); }, 0);
}

void TSessionObject::SetActive(uint ItemID) {
  Run([&] { FSession->SetActive(ItemID); });
}

QDBusVariant TSessionObject::GetClip(uint ClipID) {
  return Run<QDBusVariant>([&] { return QDBusVariant(ToBusVariant(FSession->GetClip(ClipID))); },
                           QDBusVariant(QVariantList()));
}

void TSessionObject::StartVelPaste(uint Wnd) {
  Run([&] { FSession->StartVelPaste(Wnd); });
}

void TSessionObject::StartVelType(uint Wnd) {
  Run([&] { FSession->StartVelType(Wnd); });
}

double TSessionObject::CheckCollectionModified(uint CollectionID) {
  // On an error, -1.0 matches the session's own answer for an unknown collection.
  return Run<double>([&] { return FSession->CheckCollectionModified(CollectionID); }, -1.0);
}

uint TSessionObject::Advise(const QDBusObjectPath& Receiver) {
  return Run<uint>(
      [&] {
        // The sink always sends to FOwner, so events reach only the client that owns the session,
        // at the path it named.
        return FSession->Advise(std::make_shared<TBusEventSink>(FBus.Connection(), FOwner, Receiver.path()));
      },
      0);
}

void TSessionObject::Unadvise(uint Cookie) {
  Run([&] { FSession->Unadvise(Cookie); });
}

void TSessionObject::Release() {
  // ReleaseSession defers this object's deletion with deleteLater, so Run still returns through a
  // live object.
  Run([&] { FBus.ReleaseSession(*this); });
}

}  // namespace velmora::automation::dbus
