// One client's automation session: the methods other programs call, the windows the client registered as
// Velmora-aware, and the client's event receivers. Methods run on the program's one thread; events a session
// sends may call back into it, so every method finds its items again by ID after such a call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/AutomationEvents.h"
#include "automation/AutomationHost.h"
#include "automation/AutomationValue.h"

namespace velmora::automation {

class TAutomationServer;

// The version of the automation interface; raised whenever it changes, independent of the program's version.
inline constexpr int32_t kAutomationApiVersion = 1;

class TVelmoraIntf : public std::enable_shared_from_this<TVelmoraIntf> {
 public:
  // Made by TAutomationServer::CreateSession only.
  TVelmoraIntf(TAutomationServer& server, uint32_t sessionId);
  TVelmoraIntf(const TVelmoraIntf&) = delete;  // a session is one client's, held by the server
  TVelmoraIntf& operator=(const TVelmoraIntf&) = delete;

  uint32_t SessionId() const { return FSessionId; }
  bool Released() const { return FReleased; }
  // Raises UnknownSession once the session was released, as every method does first.
  void CheckLive() const;
  const std::vector<TWindowId>& ConnectedWindows() const { return FConnectedWindows; }
  int32_t ClientVersion() const { return FClientVersion; }
  size_t SinkCount() const { return FSinks.size(); }

  // Event receivers, kept in the order they were advised; the cookie names one for Unadvise.
  uint32_t Advise(std::shared_ptr<TAutomationEventSink> sink);
  void Unadvise(uint32_t cookie);

  // The methods of the interface. Failures raise EAutomationError (or the host's EVelmoraError); the
  // methods documented as quiet answer 0 instead.
  void ConnectWindow(TWindowId window);
  void DisconnectWindow(TWindowId window);
  int32_t VelmoraVersion() const;
  void ShowVelmora(int32_t flags);
  void HideVelmora();
  // Quiet: 0 when the file cannot be opened.
  uint32_t OpenCollection(const std::string& fileName);
  void CloseCollection(uint32_t collectionId);
  // Null when no collection has the ID.
  TAutomationValue GetCollection(uint32_t collectionId);
  // Quiet: 0 when the parent is missing or read-only, a folder would go into the ClipHistory or too deep, or
  // the value is malformed.
  uint32_t AddClip(uint32_t parentFolderId, uint32_t prevClipId, const TAutomationValue& clip);
  void DeleteClip(uint32_t clipId);
  // Quiet as AddClip; the old item is freed only after the new one was built and placed beside it.
  uint32_t ReplaceClip(uint32_t clipId, const TAutomationValue& clip);
  // Refusals raise: see CheckMove.
  void MoveClip(uint32_t clipId, uint32_t parentFolderId, uint32_t prevClipId);
  // Refuses a file that exists or is open already.
  uint32_t NewCollection(const std::string& fileName);
  int32_t CanModify(uint32_t clipId);
  int32_t CanContainFolders(uint32_t folderId);
  uint32_t GetActiveClip();
  uint32_t GetActiveFolder();
  void SetActive(uint32_t itemId);
  // Null when no item has the ID.
  TAutomationValue GetClip(uint32_t clipId);
  void StartVelPaste(TWindowId window);
  void StartVelType(TWindowId window);
  // -1 when no collection has the ID.
  double CheckCollectionModified(uint32_t collectionId);

  // Calls Call on each receiver from the most recently advised to the first, while it answers true. A
  // receiver that raises is dropped and the others are still called; the first failure's message is
  // returned (empty when none failed). Receivers advised or dropped meanwhile are respected.
  std::string ForEachSinkNewestFirst(const std::function<bool(TAutomationEventSink&)>& call);

 private:
  friend class TAutomationServer;
  // The server's release: drops the windows and receivers; later calls raise UnknownSession.
  void MarkReleased();
  TAutomationHost& Host() const;
  shell::TFixedRoots Roots() const;
  // Raises Refused when FileName must not become a new collection's file.
  void CheckNewCollectionFile(const std::string& fileName) const;

  TAutomationServer& FServer;
  const uint32_t FSessionId;
  std::vector<TWindowId> FConnectedWindows;                                        // in order of registration
  std::vector<std::pair<uint32_t, std::shared_ptr<TAutomationEventSink>>> FSinks;  // in order of advising
  uint32_t FNextCookie = 1;
  int32_t FClientVersion = 0;  // 0 until a receiver reported one
  bool FReleased = false;
};

}  // namespace velmora::automation
