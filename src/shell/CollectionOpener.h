// Opening collection files as pages: one file, several files on consecutive pages, and the pages of the
// last run in their stored order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/ClipFile.h"
#include "shell/PageList.h"

namespace velmora::shell {

// What opening several files did. Problems name each file that failed and why, one line each, to be
// shown to the user together.
struct TOpenReport {
  size_t Opened = 0;  // new pages
  std::vector<std::string> Problems;
};

class TCollectionOpener {
 public:
  // Pages must outlive the opener; FileOpened (may be empty) is told every name before it is opened, for
  // the reopen list.
  explicit TCollectionOpener(TPageList& pages, std::function<void(const std::string&)> fileOpened = {});

  // Asked first with every name to open; raises EVelmoraError for a file that must not become a
  // collection page (the ClipHistory's or the Recycle Bin's own file).
  void SetOpenGuard(std::function<void(const std::string&)> guard) { FGuard = std::move(guard); }
  // Told each collection right after it was read from its file, before its page is added.
  void SetOnLoaded(std::function<void(model::TClipFile&)> loaded) { FLoaded = std::move(loaded); }

  // The collection of FileName on a new page at PageIndex, made active when Activate is set. A file that
  // is open already is not loaded again: its page becomes active (whatever Activate says) and its
  // collection is returned. A file that cannot be read raises its error and adds no page.
  model::TClipFile& OpenCollection(const std::string& fileName, size_t pageIndex, bool activate);

  // Opens the files on consecutive pages from PageIndex; the first new page becomes active. Files that do
  // not exist are skipped silently; one that fails to open is reported and the others still open.
  TOpenReport OpenCollections(const std::vector<std::string>& fileNames, size_t pageIndex);

  // Restores the page order of TabList (fixed page identifiers and collection file names): each fixed
  // page moves to its place and each existing file opens there, the first of them active. Entries naming
  // missing files are skipped; a collection that fails to open is reported and skipped. Nothing happens
  // when the list is shorter than the pages present.
  TOpenReport ReopenTabs(const std::vector<std::string>& tabList);

 private:
  enum class TAttempt { Skipped, Failed, AlreadyOpen, NewPage };
  // One file of the loops above: a missing file is skipped, a failure is added to Report.
  TAttempt TryOpen(const std::string& name, size_t pageIndex, bool activate, TOpenReport& report);

  TPageList& FPages;
  std::function<void(const std::string&)> FFileOpened;
  std::function<void(const std::string&)> FGuard;
  std::function<void(model::TClipFile&)> FLoaded;
};

// "FILE: REASON", the line of a problem report.
std::string OpenProblem(const std::string& fileName, const std::string& reason);

}  // namespace velmora::shell
