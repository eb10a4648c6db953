/*
 * Serves one client session of the automation interface on top of the server's host. Each public
 * call first checks that the session has not been released, then finds items by ID through the
 * host's page lookup and applies the permission and item value rules. The session keeps event
 * receivers under increasing cookies and the windows the client connected. Host notifications such
 * as ItemRemoving and ItemAdded may let others change the trees, so the changing methods keep IDs
 * across each notification and look items up again afterwards. Many failures answer 0 or a Null
 * value; refused moves and file names throw.
 */
#include "automation/VelmoraIntf.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "automation/AutomationErrors.h"
#include "automation/AutomationServer.h"
#include "automation/ItemPermissions.h"
#include "automation/ItemValueCodec.h"
#include "model/ClipFolder.h"

namespace velmora::automation {

TVelmoraIntf::TVelmoraIntf(TAutomationServer& server, uint32_t sessionId)
    : FServer(server), FSessionId(sessionId) {}

TAutomationHost& TVelmoraIntf::Host() const {
  return FServer.Host();
}

// Looked up anew on each call rather than kept, since the All Collections page comes and goes.
shell::TFixedRoots TVelmoraIntf::Roots() const {
  const shell::TPageLookup& lookup = Host().Lookup();
  return {lookup.FindCollection(shell::kHistoryCollectionID), lookup.FindCollection(shell::kAllCollectionsID),
          lookup.FindCollection(shell::kRecycleCollectionID)};
}

// After MarkReleased every public method raises UnknownSession here.
void TVelmoraIntf::CheckLive() const {
  if (FReleased)
    throw EAutomationError(TAutomationErrorKind::UnknownSession, kReleasedMessage);
}

// Dropping the receivers lets go of the session's references to them; later calls fail in
// CheckLive.
void TVelmoraIntf::MarkReleased() {
  FReleased = true;
  FConnectedWindows.clear();
  FSinks.clear();
}

// Cookies only grow, so a removed cookie is never reused; advising the same receiver twice gives
// two cookies and two calls per event.
uint32_t TVelmoraIntf::Advise(std::shared_ptr<TAutomationEventSink> sink) {
  CheckLive();
  const uint32_t cookie = FNextCookie++;
  FSinks.emplace_back(cookie, std::move(sink));
  return cookie;
}

// An unknown or already removed cookie raises UnknownCookie.
void TVelmoraIntf::Unadvise(uint32_t cookie) {
  CheckLive();
  const auto found = std::find_if(FSinks.begin(), FSinks.end(),
                                  [cookie](const auto& entry) { return entry.first == cookie; });
  if (found == FSinks.end())
    throw EAutomationError(TAutomationErrorKind::UnknownCookie, UnknownCookieMessage(cookie));
  FSinks.erase(found);
}

// Calls the receivers from newest to oldest over a snapshot of cookies: one advised during the
// walk is not called, one unadvised before its turn is skipped. A false answer stops the walk. A
// receiver that throws is removed, and the first failure's message is returned, or empty when none
// failed.
std::string TVelmoraIntf::ForEachSinkNewestFirst(const std::function<bool(TAutomationEventSink&)>& call) {
  // Cookies, not positions: a receiver may advise or unadvise others while it is being called.
  std::vector<uint32_t> cookies;
  for (auto entry = FSinks.rbegin(); entry != FSinks.rend(); ++entry)
    cookies.push_back(entry->first);
  std::string firstFailure;
  for (const uint32_t cookie : cookies) {
    const auto found = std::find_if(FSinks.begin(), FSinks.end(),
                                    [cookie](const auto& entry) { return entry.first == cookie; });
    if (found == FSinks.end())
      continue;
    const std::shared_ptr<TAutomationEventSink> sink = found->second;  // alive even if unadvised meanwhile
    try {
      if (!call(*sink))
        break;
    } catch (const std::exception& error) {
      // A receiver that fails or does not answer would fail every later event too: drop it.
      std::erase_if(FSinks, [cookie](const auto& entry) { return entry.first == cookie; });
      if (firstFailure.empty())
        firstFailure = error.what();
    }
  }
  return firstFailure;
}

void TVelmoraIntf::ConnectWindow(TWindowId window) {
  CheckLive();
  if (std::find(FConnectedWindows.begin(), FConnectedWindows.end(), window) != FConnectedWindows.end())
    return;
  FConnectedWindows.push_back(window);
  const std::shared_ptr<TVelmoraIntf> keep = shared_from_this();  // a receiver may release the session
  // The first-advised receiver is asked last, so its answer is the one that stays.
  ForEachSinkNewestFirst([this](TAutomationEventSink& sink) {
    // Each answer overwrites the last, so the oldest receiver's version stays: with cookies 1, 2
    // and 3 the order is 3, 2, 1 and receiver 1 decides. Once a receiver releases the session, the
    // walk stops and the version is left as it was.
    const int32_t version = sink.QuerySupportedVersion();
    if (!FReleased)
      FClientVersion = version;
    return !FReleased;
  });
}

// Removes every entry equal to Window; a window never connected is no error.
void TVelmoraIntf::DisconnectWindow(TWindowId window) {
  CheckLive();
  std::erase(FConnectedWindows, window);
}

int32_t TVelmoraIntf::VelmoraVersion() const {
  CheckLive();
  return kAutomationApiVersion;
}

void TVelmoraIntf::ShowVelmora(int32_t flags) {
  CheckLive();
  Host().ShowProgram(flags);
}

void TVelmoraIntf::HideVelmora() {
  CheckLive();
  Host().HideProgram();
}

// Any std::exception from the host gives 0.
uint32_t TVelmoraIntf::OpenCollection(const std::string& fileName) {
  CheckLive();
  try {
    return Host().OpenCollection(fileName).ID();
  } catch (const std::exception&) {
    return 0;  // the file errors reach the client as "no collection"
  }
}

// An unknown ID raises NotFound; a fixed page is left open without complaint.
void TVelmoraIntf::CloseCollection(uint32_t collectionId) {
  CheckLive();
  const std::optional<size_t> index = Host().Lookup().FindPageIndex(collectionId);
  if (!index)
    throw EAutomationError(TAutomationErrorKind::NotFound, NoCollectionMessage(collectionId));
  if (Host().Pages().Page(*index).Kind != shell::TPageKind::Collection)
    return;  // the fixed pages stay
  Host().CloseCollectionPage(*index);
}

TAutomationValue TVelmoraIntf::GetCollection(uint32_t collectionId) {
  CheckLive();
  const model::TClipFile* root = Host().Lookup().FindCollection(collectionId);
  return root ? ItemToValue(*root, FClientVersion) : TAutomationValue();
}

// Returns 0 for a missing or read-only parent folder, a malformed value, a folder meant for the
// ClipHistory, or a subtree that would nest too deep. Folder-ness and height are known only from
// the built item, so those checks follow ItemFromValue.
uint32_t TVelmoraIntf::AddClip(uint32_t parentFolderId, uint32_t prevClipId, const TAutomationValue& clip) {
  CheckLive();
  const shell::TFixedRoots roots = Roots();
  model::TClipItem* found = Host().Lookup().FindItem(parentFolderId);
  model::TClipFolder* parent = found ? found->AsFolder() : nullptr;
  if (!parent || !CanModifyItem(parent, roots))
    return 0;
  model::TClipItem* prev = parent->FindByID(prevClipId);
  if (prev && prev->Parent() != parent)
    prev = nullptr;  // not a direct child: the new item goes first
  std::unique_ptr<model::TClipItem> item;
  try {
    item = ItemFromValue(clip, FClientVersion);
  } catch (const EAutomationError&) {
    return 0;
  }
  if ((item->IsFolder() && !CanHoldFolders(parent, roots)) || !FitsDepth(*item, *parent))
    return 0;
  model::TClipItem* added = model::TClipItem::LinkAfter(std::move(item), prev, parent);
  // The ID is taken before ItemAdded, since receivers reached through the host may change the
  // tree.
  const uint32_t addedId = added->ID();
  Host().ItemAdded(*added);
  return addedId;
}

// Unknown items and roots are ignored. The item is looked up again after ItemRemoving because the
// notification may have removed or moved it, and the parent is then refreshed by its saved ID.
void TVelmoraIntf::DeleteClip(uint32_t clipId) {
  CheckLive();
  model::TClipItem* item = Host().Lookup().FindItem(clipId);
  if (!item || !item->Parent())
    return;  // no such item, or a collection root
  const uint32_t parentId = item->Parent()->ID();
  Host().ItemRemoving(*item);
  item = Host().Lookup().FindItem(clipId);
  if (!item || !item->Parent())
    return;
  item->Delete();
  if (model::TClipItem* parent = Host().Lookup().FindItem(parentId))
    Host().ItemChanged(*parent);
}

// The new item is linked directly after the old one and the old one removed after, so the
// replacement takes its place in the chain. Returns 0 when the new item no longer exists once the
// notifications are done.
uint32_t TVelmoraIntf::ReplaceClip(uint32_t clipId, const TAutomationValue& clip) {
  CheckLive();
  const shell::TFixedRoots roots = Roots();
  model::TClipItem* old = Host().Lookup().FindItem(clipId);
  if (!old || !old->Parent() || !CanModifyItem(old, roots))
    return 0;
  // The new item is built and checked first: a malformed or refused value leaves the old one in place.
  std::unique_ptr<model::TClipItem> item;
  try {
    item = ItemFromValue(clip, FClientVersion);
  } catch (const EAutomationError&) {
    return 0;
  }
  if ((item->IsFolder() && !CanHoldFolders(old->Parent(), roots)) || !FitsDepth(*item, *old->Parent()))
    return 0;
  model::TClipItem* added = model::TClipItem::LinkAfter(std::move(item), old, old->Parent());
  const uint32_t addedId = added->ID();
  Host().ItemAdded(*added);
  // Looked up by ID again because ItemAdded may have changed the tree.
  if (model::TClipItem* still = Host().Lookup().FindItem(clipId); still && still->Parent()) {
    Host().ItemRemoving(*still);
    if (still = Host().Lookup().FindItem(clipId); still && still->Parent())
      still->Delete();
  }
  return Host().Lookup().FindItem(addedId) ? addedId : 0;
}

// A missing item or target is ignored silently, except the All Collections ID, which is refused; a
// clip as target is refused. CheckMove runs before ItemRemoving and again after it, since the
// notification may change the trees.
void TVelmoraIntf::MoveClip(uint32_t clipId, uint32_t parentFolderId, uint32_t prevClipId) {
  CheckLive();
  const shell::TPageLookup& lookup = Host().Lookup();
  model::TClipItem* item = lookup.FindItem(clipId);
  if (!item || !item->Parent())
    return;  // no such item, or a collection root
  model::TClipItem* targetItem = lookup.FindItem(parentFolderId);
  if (!targetItem) {
    // The All Collections view exists only while its page is shown; it never takes a move either way.
    if (parentFolderId == shell::kAllCollectionsID)
      throw EAutomationError(TAutomationErrorKind::Refused, kCannotModifyMessage);
    return;
  }
  model::TClipFolder* target = targetItem->AsFolder();
  if (!target)
    throw EAutomationError(TAutomationErrorKind::Refused, kNotAFolderMessage);
  CheckMove(*item, *target, Roots());
  model::TClipItem* prev = target->FindByID(prevClipId);
  if (prev && prev->Parent() != target)
    prev = nullptr;
  // The old root's ID is saved so that a move across collections also tells the collection the
  // item left.
  const uint32_t oldRootId = item->Root()->ID();
  const uint32_t targetId = target->ID();
  const uint32_t prevId = prev ? prev->ID() : 0;
  Host().ItemRemoving(*item);
  // Found again: the views were told, and nothing may have moved meanwhile but the item itself.
  item = lookup.FindItem(clipId);
  targetItem = lookup.FindItem(targetId);
  if (!item || !item->Parent() || !targetItem || !targetItem->AsFolder())
    return;
  target = targetItem->AsFolder();
  CheckMove(*item, *target, Roots());
  prev = prevId ? target->FindByID(prevId) : nullptr;
  if (prev && prev->Parent() != target)
    prev = nullptr;
  item->MoveAfter(prev, target);
  const uint32_t newRootId = item->Root()->ID();
  Host().ItemAdded(*item);
  if (oldRootId != newRootId) {
    if (model::TClipFile* oldRoot = lookup.FindCollection(oldRootId))
      Host().ItemChanged(*oldRoot);
  }
}

// Refuses a file that exists and a path naming a program file or an open collection file. An error
// while testing existence counts as absent, and empty paths are skipped.
void TVelmoraIntf::CheckNewCollectionFile(const std::string& fileName) const {
  std::error_code error;
  if (std::filesystem::exists(fileName, error))
    throw EAutomationError(TAutomationErrorKind::Refused, kFileExistsPrefix + fileName);
  std::vector<std::string> inUse = Host().ProgramFiles();
  const shell::TPageList& pages = Host().Pages();
  for (size_t index = 0; index < pages.Count(); ++index) {
    if (pages.Page(index).Collection)
      inUse.push_back(pages.Page(index).Collection->FileName());
  }
  for (const std::string& path : inUse) {
    if (!path.empty() && shell::SameFile(path, fileName))
      throw EAutomationError(TAutomationErrorKind::Refused, kFileOpenPrefix + fileName);
  }
}

// An empty name gives an unnamed collection without file checks; a named one is checked before
// anything is created, so a refused name creates nothing.
uint32_t TVelmoraIntf::NewCollection(const std::string& fileName) {
  CheckLive();
  if (!fileName.empty())
    CheckNewCollectionFile(fileName);
  const uint32_t rootId = Host().NewCollection().ID();
  if (!fileName.empty()) {
    model::TClipFile* root = Host().Lookup().FindCollection(rootId);
    if (!root)
      throw EAutomationError(TAutomationErrorKind::NotFound, NoCollectionMessage(rootId));
    Host().SetCollectionFileName(*root, fileName);
  }
  return rootId;
}

// Unknown IDs give 0, since CanModifyItem answers false for none.
int32_t TVelmoraIntf::CanModify(uint32_t clipId) {
  CheckLive();
  return CanModifyItem(Host().Lookup().FindItem(clipId), Roots()) ? 1 : 0;
}

int32_t TVelmoraIntf::CanContainFolders(uint32_t folderId) {
  CheckLive();
  return CanHoldFolders(Host().Lookup().FindItem(folderId), Roots()) ? 1 : 0;
}

uint32_t TVelmoraIntf::GetActiveClip() {
  CheckLive();
  const model::TClip* clip = Host().ActiveClip();
  return clip ? clip->ID() : 0;
}

uint32_t TVelmoraIntf::GetActiveFolder() {
  CheckLive();
  const model::TClipFolder* folder = Host().ActiveFolder();
  return folder ? folder->ID() : 0;
}

// Unknown items and collection roots are ignored.
void TVelmoraIntf::SetActive(uint32_t itemId) {
  CheckLive();
  model::TClipItem* item = Host().Lookup().FindItem(itemId);
  if (item && item->Parent())
    Host().ShowItem(*item);
}

// Any item, folder or root, comes back with its subtree; an unknown ID gives Null.
TAutomationValue TVelmoraIntf::GetClip(uint32_t clipId) {
  CheckLive();
  const model::TClipItem* item = Host().Lookup().FindItem(clipId);
  return item ? ItemToValue(*item, FClientVersion) : TAutomationValue();
}

void TVelmoraIntf::StartVelPaste(TWindowId window) {
  CheckLive();
  Host().BeginVelPaste(window);
}

void TVelmoraIntf::StartVelType(TWindowId window) {
  CheckLive();
  Host().BeginVelType(window);
}

// Unknown collections give -1.
double TVelmoraIntf::CheckCollectionModified(uint32_t collectionId) {
  CheckLive();
  const model::TClipFile* root = Host().Lookup().FindCollection(collectionId);
  return root ? root->LastChanged() : -1.0;
}

}  // namespace velmora::automation
