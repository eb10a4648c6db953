/*
 * Opens collection files as pages of a TPageList. OpenCollection handles one file. TryOpen wraps
 * it so that a missing file is skipped and an exception becomes a report line. OpenCollections and
 * ReopenTabs loop over TryOpen and move their insert position only when a page was really added.
 */
#include "shell/CollectionOpener.h"

#include <sys/stat.h>

#include <exception>
#include <memory>
#include <utility>

namespace velmora::shell {

namespace {

bool IsExistingFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string OpenProblem(const std::string& fileName, const std::string& reason) {
  return "\"" + fileName + "\": " + reason;
}

TCollectionOpener::TCollectionOpener(TPageList& pages, std::function<void(const std::string&)> fileOpened)
    : FPages(pages), FFileOpened(std::move(fileOpened)) {}

model::TClipFile& TCollectionOpener::OpenCollection(const std::string& fileName, size_t pageIndex,
                                                    bool activate) {
  // The guard runs first, so a refused name reaches neither FFileOpened nor the page list.
  if (FGuard)
    FGuard(fileName);
  if (FFileOpened)
    FFileOpened(fileName);
  // FFileOpened has already heard the name, even when the file turns out to be open.
  if (const std::optional<size_t> open = FPages.FindCollectionFile(fileName)) {
    FPages.Activate(*open);
    return *FPages.Page(*open).Collection;
  }
  // Should LoadFromFile throw, the unique_ptr frees the collection and no page is added.
  auto collection = std::make_unique<model::TClipFile>();
  collection->LoadFromFile(fileName);
  collection->SetNeedsRefresh(true);
  if (FLoaded)
    FLoaded(*collection);
  const size_t index = std::min(pageIndex, FPages.Count());
  model::TClipFile& added =
      FPages.InsertCollection(index, std::move(collection), CollectionCaption(fileName), fileName);
  if (activate)
    FPages.Activate(index);
  return added;
}

TCollectionOpener::TAttempt TCollectionOpener::TryOpen(const std::string& name, size_t pageIndex,
                                                       bool activate, TOpenReport& report) {
  if (!IsExistingFile(name))
    return TAttempt::Skipped;
  const size_t before = FPages.Count();
  try {
    OpenCollection(name, pageIndex, activate);
  } catch (const std::exception& error) {
    report.Problems.push_back(OpenProblem(name, error.what()));
    return TAttempt::Failed;
  }
  // Both outcomes return a collection, so only an unchanged page count shows that the file was
  // open already.
  if (FPages.Count() == before)
    return TAttempt::AlreadyOpen;
  ++report.Opened;
  return TAttempt::NewPage;
}

TOpenReport TCollectionOpener::OpenCollections(const std::vector<std::string>& fileNames, size_t pageIndex) {
  TOpenReport report;
  bool activate = true;
  for (const std::string& name : fileNames) {
    // From page 2, files A (new), B (open) and C (new) put A on page 2 and C on page 3, and only A
    // is activated as a new page.
    if (TryOpen(name, pageIndex, activate, report) == TAttempt::NewPage) {
      ++pageIndex;
      activate = false;
    }
  }
  return report;
}

TOpenReport TCollectionOpener::ReopenTabs(const std::vector<std::string>& tabList) {
  TOpenReport report;
  if (tabList.size() < FPages.Count())
    return report;
  size_t position = 0;
  bool first = true;
  for (const std::string& entry : tabList) {
    if (const std::optional<size_t> fixed = FPages.FindFixed(entry)) {
      FPages.Move(*fixed, position++);
      continue;
    }
    // An already open collection keeps its place and takes no position, but it still ends the
    // first-page activation.
    const TAttempt attempt = TryOpen(entry, position, first, report);
    if (attempt == TAttempt::NewPage || attempt == TAttempt::AlreadyOpen)
      first = false;
    if (attempt == TAttempt::NewPage)
      ++position;
  }
  return report;
}

}  // namespace velmora::shell
