// The pages of the main window in their order: the four fixed pages (Clipboard, ClipHistory, All
// Collections, Recycle Bin) and one page per open collection, which owns its collection. The page control
// of the window follows this list through an observer and forwards the user's reordering to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ClipFile.h"

namespace velmora::shell {

// The identifiers of the fixed pages, as stored in `Tabs`.
inline constexpr char kTabClipboard[] = "TabClipboard";
inline constexpr char kTabHistory[] = "TabHistory";
inline constexpr char kTabAll[] = "TabAll";
inline constexpr char kTabRecycle[] = "TabRecycle";

enum class TPageKind : uint8_t { Clipboard, History, AllCollections, RecycleBin, Collection };

struct TPage {
  TPageKind Kind = TPageKind::Collection;
  std::string Caption;
  std::string Hint;                              // the long hint: for a collection page its full path
  std::unique_ptr<model::TClipFile> Collection;  // collection pages only

  // The stored identifier of a fixed page; empty for a collection page.
  std::string_view ComponentName() const;
};

// Told after each change, with indexes as they are after it (PageMoved: the page now at To was at From).
class TPageListObserver {
 public:
  virtual ~TPageListObserver() = default;
  virtual void PageInserted(size_t index) = 0;
  virtual void PageRemoved(size_t index) = 0;
  virtual void PageMoved(size_t from, size_t to) = 0;
  virtual void ActivePageChanged(size_t index) = 0;
  // The caption or hint of the page at Index changed (a collection saved under a new name).
  virtual void PageCaptionChanged(size_t /*index*/) {}
};

class TPageList {
 public:
  // The four fixed pages in their design order, the first one active.
  TPageList();

  void SetObserver(TPageListObserver* observer) { FObserver = observer; }

  size_t Count() const { return FPages.size(); }
  const TPage& Page(size_t index) const { return FPages.at(index); }
  size_t ActiveIndex() const { return FActive; }
  const TPage& ActivePage() const { return FPages[FActive]; }

  // Indexes past the end are taken as the last page.
  void Activate(size_t index);
  // Moves the page at From so that it ends up at To; the active page stays active.
  void Move(size_t from, size_t to);
  // Adds a collection page at Index (the end when past it); it does not become active.
  model::TClipFile& InsertCollection(size_t index, std::unique_ptr<model::TClipFile> collection,
                                     std::string caption, std::string hint);
  // Takes a collection page out with its collection. When it was active, the page before it becomes
  // active (the one after it when it was first).
  std::unique_ptr<model::TClipFile> RemoveCollection(size_t index);
  // Gives the page at Index a new caption and hint.
  void SetCaption(size_t index, std::string caption, std::string hint);

  std::optional<size_t> FindFixed(std::string_view componentName) const;
  std::optional<size_t> FindKind(TPageKind kind) const;
  // The collection page of the file at Path, searched from the last page to the first.
  std::optional<size_t> FindCollectionFile(const std::string& path) const;

 private:
  std::vector<TPage> FPages;
  size_t FActive = 0;  // invariant: < FPages.size(), which is never below 4
  TPageListObserver* FObserver = nullptr;
};

// The caption of a collection page: the file name without folder and without the extension from its last
// dot ("My.Notes.vmc" gives "My.Notes"); the whole name when that would leave nothing.
std::string CollectionCaption(const std::string& path);

// True when A and B name the same file: the same device and inode when both exist (so a link and its
// target match, and names differing only in letter case do not), else the same canonical path.
bool SameFile(const std::string& a, const std::string& b);

// Path with its folder's links, "." and ".." resolved, the file itself too when it exists; letter case is
// kept as given. A folder that does not exist leaves the path as it is, made absolute.
std::string CanonicalPath(const std::string& path);

}  // namespace velmora::shell
