/*
 * Implements the automation host on the main window. Calls from another program read the page list
 * and find pages through a lookup whose fixed roots are refreshed before each use. When such a
 * call changes an item, the active clip page is told if it shows that item's collection. Otherwise
 * the collection is flagged so its page refreshes later. New, open and close go through the
 * shell's opener and the file commands, paste modes check the target window first, and shutdown is
 * deferred to the event loop.
 */
#include "shell/qt/FormAutomationHost.h"

#include <QTimer>

#include "automation/AutomationErrors.h"
#include "commands/ClipPage.h"
#include "commands/WindowCommands.h"
#include "shell/qt/FormTower.h"
#include "shell/qt/FormVelmora.h"

namespace velmora::shell::qt {

TFormAutomationHost::TFormAutomationHost(TFormVelmora& form, commands::TCollectionFileCommands& fileCommands,
                                         TAppContext& context, bool startedForAutomation)
    : FForm(form),
      FFileCommands(fileCommands),
      FContext(context),
      FStartedForAutomation(startedForAutomation),
      FLookup(form.Shell().Pages(), FRoots) {}

const TPageList& TFormAutomationHost::Pages() const {
  return FForm.Shell().Pages();
}

// The three roots are set again on every call because the All Collections view may be null or
// replaced between calls; FRoots is mutable so this const method can do it.
const TPageLookup& TFormAutomationHost::Lookup() const {
  FRoots.History = &FForm.Shell().Collections().History();
  FRoots.AllCollections = FForm.AllCollectionsView();
  FRoots.RecycleBin = &FForm.Shell().Collections().RecycleBin();
  return FLookup;
}

commands::TClipPage* TFormAutomationHost::PageShowing(const model::TClipItem& root) const {
  commands::TClipPage* page = FForm.ActiveClipPage();
  // Compared by address and only against the active page: a collection open on an inactive tab
  // gives null.
  return page != nullptr && &page->Collection() == &root ? page : nullptr;
}

// A page showing the item is told before the item goes; otherwise its file is flagged to refresh
// when its page is next shown.
void TFormAutomationHost::ItemRemoving(model::TClipItem& item) {
  if (commands::TClipPage* page = PageShowing(*item.Root()))
    page->ItemRemoving(item);
  else if (model::TClipFile* root = item.File())
    root->SetNeedsRefresh(true);
}

void TFormAutomationHost::ItemAdded(model::TClipItem& item) {
  model::TClipFile* root = item.File();
  if (root == nullptr)
    return;
  // The file is marked modified whether or not a page shows it; the clip count in the window is
  // updated either way.
  root->MarkModified();
  if (commands::TClipPage* page = PageShowing(*root)) {
    page->ItemLinked(item);
    page->SelectItems({&item}, &item);
  } else {
    root->SetNeedsRefresh(true);
  }
  FForm.ShowClipCount();
}

void TFormAutomationHost::ItemChanged(model::TClipItem& item) {
  model::TClipFile* root = item.File();
  if (root == nullptr)
    return;
  root->MarkModified();
  if (commands::TClipPage* page = PageShowing(*root)) {
    // An item with no parent is not selected; the change is still marked and counted.
    if (item.Parent() != nullptr)
      page->SelectItems({&item}, &item);
  } else {
    root->SetNeedsRefresh(true);
  }
  FForm.ShowClipCount();
}

void TFormAutomationHost::ShowItem(model::TClipItem& item) {
  const model::TClipFile* root = item.File();
  if (root == nullptr)
    return;
  // Unlike PageShowing, the lookup finds the page on any tab; that page is activated first so that
  // PageShowing then returns it for the selection. No page means nothing is shown.
  const std::optional<size_t> index = Lookup().PageShowing(*root);
  if (!index)
    return;
  FForm.Shell().Pages().Activate(*index);
  if (commands::TClipPage* page = PageShowing(*root))
    page->SelectItems({&item}, &item);
}

model::TClip* TFormAutomationHost::ActiveClip() {
  commands::TClipPage* page = FForm.ActiveClipPage();
  model::TClipItem* item = page != nullptr ? page->CurrentItem() : nullptr;
  return item != nullptr ? item->AsClip() : nullptr;
}

model::TClipFolder* TFormAutomationHost::ActiveFolder() {
  commands::TClipPage* page = FForm.ActiveClipPage();
  model::TClipItem* item = page != nullptr ? page->CurrentItem() : nullptr;
  if (item == nullptr)
    return nullptr;
  // A folder is the answer except on the History page, which gives null; a clip gives its parent
  // folder.
  if (item->IsFolder())
    return page->Kind() == TPageKind::History ? nullptr : item->AsFolder();
  return item->Parent();
}

void TFormAutomationHost::ShowProgram(int32_t flags) {
  commands::TWindowCommands& windows = FForm.WindowCommands();
  // Flags are compared for equality, so any other value leaves visibility unchanged but the window
  // is still restored.
  if (flags == automation::kShowEditor)
    windows.SetVisibility(true, false);
  else if (flags == automation::kShowTower)
    windows.SetVisibility(false, true);
  else if (flags == automation::kShowBoth)
    windows.SetVisibility(true, true);
  windows.Restore();
}

void TFormAutomationHost::HideProgram() {
  // As the user's close: a paste mode is left, the Tower hides, the main window hides.
  FForm.close();
}

model::TClipFile& TFormAutomationHost::OpenCollection(const std::string& fileName) {
  TPageList& pages = FForm.Shell().Pages();
  // The collection opens at the tab after the active one; with the third tab active (index 2) it
  // goes to index 3.
  return FForm.Shell().Opener().OpenCollection(fileName, pages.ActiveIndex() + 1, true);
}

void TFormAutomationHost::CloseCollectionPage(size_t index) {
  // Close acts on the active page, so the page is made active first.
  FForm.Shell().Pages().Activate(index);
  FFileCommands.Close();
}

model::TClipFile& TFormAutomationHost::NewCollection() {
  // New may end without a new collection page and without throwing; comparing the page count
  // before and after, and the active page's kind, turns that into an automation error.
  const size_t before = Pages().Count();
  FFileCommands.New();
  const TPage& page = Pages().ActivePage();
  if (Pages().Count() == before || page.Kind != TPageKind::Collection)
    throw automation::EAutomationError(automation::TAutomationErrorKind::Failed,
                                       "Velmora could not start a new collection.");
  return *page.Collection;
}

void TFormAutomationHost::SetCollectionFileName(model::TClipFile& root, const std::string& fileName) {
  root.SetFileName(fileName);
  // The file name changes in any case; a page caption is updated only when some page shows this
  // root.
  if (const std::optional<size_t> index = Lookup().PageShowing(root))
    FForm.Shell().Pages().SetCaption(*index, root.Name(), fileName);
}

std::vector<std::string> TFormAutomationHost::ProgramFiles() const {
  return {FContext.Prefs().HistoryFile, FContext.Prefs().RecycleFile};
}

void TFormAutomationHost::BeginPasteMode(automation::TWindowId window, bool velType) {
  // A mode for a window that is not there would show the program for a paste that can only fail.
  if (window == 0 || !FContext.Windows().WindowExists(window))
    throw automation::EAutomationError(automation::TAutomationErrorKind::NotFound,
                                       "There is no window " + std::to_string(window) + " on this desktop.");
  FForm.BeginPasteModeFor(window, velType);
}

void TFormAutomationHost::BeginVelPaste(automation::TWindowId window) {
  BeginPasteMode(window, false);
}

void TFormAutomationHost::BeginVelType(automation::TWindowId window) {
  BeginPasteMode(window, true);
}

bool TFormAutomationHost::ProgramWindowsVisible() const {
  // Without a tray host a closed window is minimised instead of hidden: that is no window in use either.
  const auto shown = [](const QWidget* window) {
    return window != nullptr && window->isVisible() && !window->isMinimized();
  };
  return shown(&FForm) || shown(FForm.Tower());
}

bool TFormAutomationHost::CollectionAutoSave() const {
  return FContext.Prefs().CollectionAutoSave;
}

void TFormAutomationHost::ShutDownAfterLastRelease() {
  // After the call that released the session has been answered.
  QTimer::singleShot(0, &FForm, [form = &FForm] { form->ShutDown(); });
}

}  // namespace velmora::shell::qt
