/*
 * Holds the ordered pages of the main window: the fixed pages from kFixedPages, added first, and
 * collection pages that own their TClipFile. FActive tracks the active page by index, so each
 * insert, move and removal shifts it to keep pointing at the same page where one remains, and an
 * optional observer hears of each change. Lookups find pages by component name, kind or file,
 * where SameFile and CanonicalPath decide whether two paths name one file.
 */
#include "shell/PageList.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace velmora::shell {

namespace {

struct TFixedPage {
  TPageKind Kind;
  const char* ComponentName;
  const char* Caption;
  const char* Hint;
};

constexpr TFixedPage kFixedPages[] = {
    {TPageKind::Clipboard, kTabClipboard, "Clipboard", "Directly edit the text on the clipboard"},
    {TPageKind::History, kTabHistory, "ClipHistory",
     "Text you copy to the clipboard in other applications is captured into the ClipHistory"},
    {TPageKind::AllCollections, kTabAll, "All Collections",
     "All opened Velmora Collections and the ClipHistory merged together.  Easily find the Clip you want "
     "here."},
    {TPageKind::RecycleBin, kTabRecycle, "Recycle Bin", "Recently deleted Clips"},
};

}  // namespace

// Collection pages have no entry in kFixedPages and get an empty view.
std::string_view TPage::ComponentName() const {
  for (const TFixedPage& fixed : kFixedPages)
    if (fixed.Kind == Kind)
      return fixed.ComponentName;
  return {};
}

TPageList::TPageList() {
  for (const TFixedPage& fixed : kFixedPages)
    FPages.push_back(TPage{fixed.Kind, fixed.Caption, fixed.Hint, nullptr});
}

void TPageList::Activate(size_t index) {
  // The constructor adds the fixed pages and RemoveCollection takes only collection pages, so size
  // - 1 here does not wrap.
  index = std::min(index, FPages.size() - 1);
  if (index == FActive)
    return;
  FActive = index;
  if (FObserver)
    FObserver->ActivePageChanged(index);
}

void TPageList::Move(size_t from, size_t to) {
  if (from >= FPages.size())
    throw std::out_of_range("TPageList::Move: no such page");
  to = std::min(to, FPages.size() - 1);
  if (from == to)
    return;
  TPage page = std::move(FPages[from]);
  FPages.erase(FPages.begin() + static_cast<std::ptrdiff_t>(from));
  FPages.insert(FPages.begin() + static_cast<std::ptrdiff_t>(to), std::move(page));
  if (FActive == from)
    FActive = to;
  else if (from < FActive && to >= FActive)
    --FActive;
  else if (from > FActive && to <= FActive)
    ++FActive;
  if (FObserver)
    FObserver->PageMoved(from, to);
}

model::TClipFile& TPageList::InsertCollection(size_t index, std::unique_ptr<model::TClipFile> collection,
                                              std::string caption, std::string hint) {
  if (!collection)
    throw std::invalid_argument("TPageList::InsertCollection: no collection");
  index = std::min(index, FPages.size());
  // The reference is taken before the move empties the pointer; the object itself stays where it
  // is.
  model::TClipFile& added = *collection;
  FPages.insert(FPages.begin() + static_cast<std::ptrdiff_t>(index),
                TPage{TPageKind::Collection, std::move(caption), std::move(hint), std::move(collection)});
  // Keeps the same page active: inserting at 0 while page 0 is active makes FActive 1.
  if (index <= FActive)
    ++FActive;
  if (FObserver)
    FObserver->PageInserted(index);
  return added;
}

std::unique_ptr<model::TClipFile> TPageList::RemoveCollection(size_t index) {
  if (index >= FPages.size() || FPages[index].Kind != TPageKind::Collection)
    throw std::out_of_range("TPageList::RemoveCollection: not a collection page");
  std::unique_ptr<model::TClipFile> collection = std::move(FPages[index].Collection);
  const bool wasActive = index == FActive;
  FPages.erase(FPages.begin() + static_cast<std::ptrdiff_t>(index));
  // Removing the active page activates the page before it, or at index 0 the page that slides into
  // its place.
  if (index < FActive || (wasActive && index > 0))
    --FActive;
  if (FObserver) {
    FObserver->PageRemoved(index);
    if (wasActive)
      FObserver->ActivePageChanged(FActive);
  }
  return collection;
}

void TPageList::SetCaption(size_t index, std::string caption, std::string hint) {
  // at throws std::out_of_range for a bad index before anything changes.
  TPage& page = FPages.at(index);
  page.Caption = std::move(caption);
  page.Hint = std::move(hint);
  if (FObserver)
    FObserver->PageCaptionChanged(index);
}

std::optional<size_t> TPageList::FindFixed(std::string_view componentName) const {
  // Collection pages are skipped, and the first fixed page with that component name wins.
  for (size_t index = 0; index < FPages.size(); ++index)
    if (FPages[index].Kind != TPageKind::Collection && FPages[index].ComponentName() == componentName)
      return index;
  return std::nullopt;
}

std::optional<size_t> TPageList::FindKind(TPageKind kind) const {
  for (size_t index = 0; index < FPages.size(); ++index)
    if (FPages[index].Kind == kind)
      return index;
  return std::nullopt;
}

std::optional<size_t> TPageList::FindCollectionFile(const std::string& path) const {
  // Searches from the last page back and skips collections with no file name; each comparison
  // calls stat on both paths.
  for (size_t index = FPages.size(); index-- > 0;) {
    const TPage& page = FPages[index];
    if (page.Collection && !page.Collection->FileName().empty() &&
        SameFile(page.Collection->FileName(), path))
      return index;
  }
  return std::nullopt;
}

std::string CollectionCaption(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // "/data/Notes.clips" gives "Notes" and "a.b.c" gives "a.b", while ".hidden" keeps its leading
  // dot.
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  return a == b || CanonicalPath(a) == CanonicalPath(b);
}

std::string CanonicalPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(path), error);
  // If even the absolute form fails, the path comes back unchanged.
  if (error)
    return path;
  const fs::path whole = fs::canonical(absolute, error);
  if (!error)
    return whole.string();
  // Not there (yet): its folder decides.
  const fs::path folder = fs::canonical(absolute.parent_path(), error);
  // When the folder is missing too, only lexical cleanup of "." and ".." is left.
  if (error)
    return absolute.lexically_normal().string();
  return (folder / absolute.filename()).string();
}

}  // namespace velmora::shell
