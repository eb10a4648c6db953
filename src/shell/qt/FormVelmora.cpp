/*
 * Acts as the main window: a page control whose tabs mirror the shell's page list, with this
 * window as that list's observer. FTabs holds one tab per page in page order, and FSheets maps
 * each tab to its widget. Two flags break the feedback between them: FUpdatingControl while the
 * window changes the control itself, FSyncingPages while it pushes the control's changes into the
 * page list. A page switch writes back or reloads the Clipboard page, rebuilds stale lists and
 * trees, carries the shared tree width and tells the search. The window also feeds clipboard
 * captures into the ClipHistory list and keeps the status bar, tray, messages, saved window state,
 * close outcome and application-wide keys.
 */
#include "shell/qt/FormVelmora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "commands/ClipCommandSet.h"
#include "commands/CollectionFileCommands.h"
#include "commands/CommandDispatcher.h"
#include "commands/PasteModes.h"
#include "commands/SequencePaste.h"
#include "commands/WindowCommands.h"
#include "commands/qt/DMVelmora.h"
#include "components/MessengerSettings.h"
#include "components/qt/Messenger.h"
#include "components/qt/QvPageControl.h"
#include "components/qt/VelmoraStatusBar.h"
#include "editor/EditorClipboardExt.h"
#include "editor/qt/EditorPrefsApply.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/AllCollectionsView.h"
#include "model/Errors.h"
#include "platform/TrayIcon.h"
#include "shell/CaptureJournal.h"
#include "shell/ShellState.h"
#include "shell/StartupPlan.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/ClipPageView.h"
#include "shell/qt/FormDragDrop.h"
#include "shell/qt/FormTower.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SearchPages.h"
#include "shell/qt/SheetHistory.h"
#include "shell/qt/WindowPlacementQt.h"

namespace velmora::shell::qt {

namespace {

constexpr char kAllCollectionsCaption[] = "All Collections";

QString Qs(const std::string& text) {
  // The explicit length keeps every byte of the string, embedded zeros included.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFormVelmora::TFormVelmora(TAppContext& context, platform::TTrayIcon& tray, std::string programDataFolder)
    : FContext(context), FTray(tray) {
  // The shell comes first: the page loop below reads its page list.
  FShell = std::make_unique<TVelmoraShell>(context, *this, std::move(programDataFolder));
  MakeCommands();
  setWindowTitle("Velmora");
  setMinimumSize(440, 240);
  resize(800, 560);

  FPages = new components::qt::TQvPageControl(this);
  setCentralWidget(FPages);
  FDragDrop = new TFormDragDrop(*this);
  TPageList& pages = FShell->Pages();
  // Pages already in the list become tabs here by hand; after SetObserver the list reports its own
  // changes.
  for (size_t index = 0; index < pages.Count(); ++index)
    PageInserted(index);
  pages.SetObserver(this);
  connect(FPages, &components::qt::TQvPageControl::Changed, this, &TFormVelmora::PagesChanged);
  connect(FPages, &components::qt::TQvPageControl::TabListChanged, this, &TFormVelmora::TabsReordered);
  connect(FPages, &components::qt::TQvPageControl::StatusHintChanged, this,
          [this](const QString& hint) { FStatusBar->ShowHint(hint.toStdString()); });

  // Filtering the whole application lets keys typed in the Tower reach eventFilter as well.
  qApp->installEventFilter(this);
  setAcceptDrops(true);
  FStatusBar = new components::qt::TVelmoraStatusBar(this);
  setStatusBar(FStatusBar);

  FTray.SetToolTip("Velmora");
  ShowTrayMenu();
  FTray.SetOnClick([this] { FDM->Run(commands::TActionId::TrayRestore); });
  FTray.SetOnMenuAboutToShow([this] { ShowTrayMenu(); });
  FTray.SetOnMenuItem([this](int id) { FDM->TrayMenuItemChosen(id); });
}

TFormVelmora::~TFormVelmora() {
  // The handler and the observer are cut first, so no callback reaches a window that is being torn
  // down.
  FContext.Windows().SetActiveWindowHandler({});
  FShell->Pages().SetObserver(nullptr);
  // The page's list or tree goes back before the Tower, which would take it along; the search forgets
  // the Tower's box first.
  GiveLentPageBack();
  FSearch->Commands().SetTower(nullptr);
  // The Tower has no parent, so Qt does not free it with this window.
  delete FTower;
}

QWidget* TFormVelmora::MakeSheet(const TPage& page) {
  // Makes one widget per page kind. The Clipboard, History, AllCollections and RecycleBin widgets
  // are also kept in fields, each holding the last one made. Collection frames live only in
  // FSheets. A new collection frame gets the prefs here only once ApplyPrefs has run; frames made
  // earlier get them from the loop in ApplyPrefs.
  switch (page.Kind) {
    case TPageKind::Clipboard: {
      FEditClipboard = new editor::qt::TQvStringEditorControl(this);
      FEditClipboard->SetUndo(&FContext.ClipboardPageUndo());
      connect(FEditClipboard, &editor::qt::TQvEditorBaseView::caretMoved, this,
              &TFormVelmora::UpdateStatusBar);
      connect(FEditClipboard, &editor::qt::TQvEditorBaseView::dataChanged, this,
              &TFormVelmora::UpdateStatusBar);
      // The page's toolbar above its editor.
      auto* sheet = new QWidget(this);
      auto* layout = new QVBoxLayout(sheet);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(0);
      layout->addWidget(FEditClipboard, 1);
      return sheet;
    }
    case TPageKind::History:
      FSheetHistory = new TSheetHistory(this);
      FSheetHistory->SetCollection(&FShell->Collections().History());
      connect(FSheetHistory, &TSheetHistory::statusChanged, this, &TFormVelmora::UpdateStatusBar);
      return FSheetHistory;
    case TPageKind::AllCollections:
      // No collection yet: the All Collections view is built only when its page is shown.
      FFrameAll = new TFrameTree(this);
      connect(FFrameAll, &TFrameTree::statusChanged, this, &TFormVelmora::UpdateStatusBar);
      return FFrameAll;
    case TPageKind::RecycleBin:
      FFrameRecycle = new TFrameTree(this);
      FFrameRecycle->SetCollection(&FShell->Collections().RecycleBin());
      connect(FFrameRecycle, &TFrameTree::statusChanged, this, &TFormVelmora::UpdateStatusBar);
      return FFrameRecycle;
    case TPageKind::Collection: {
      auto* frame = new TFrameTree(this);
      if (FPrefsApplied)
        frame->Frame()->ApplyPrefs(FContext.Prefs());
      frame->SetCollection(page.Collection.get());
      connect(frame, &TFrameTree::statusChanged, this, &TFormVelmora::UpdateStatusBar);
      return frame;
    }
  }
  // A kind outside the switch yields no widget.
  return nullptr;
}

void TFormVelmora::PageInserted(size_t index) {
  const TPage& page = FShell->Pages().Page(index);
  QWidget* sheet = MakeSheet(page);
  // Set so that the Changed and TabListChanged signals raised by AddPage return at once in
  // PagesChanged and TabsReordered.
  FUpdatingControl = true;
  components::TQvTabPage* tab = FPages->AddPage(Qs(page.Caption), sheet, static_cast<int>(index));
  FPages->SetHint(tab, Qs(page.Hint));
  // A page shown anew puts the focus on its list or tree, not into the clip panel's fields.
  if (auto* history = qobject_cast<TSheetHistory*>(sheet))
    FPages->SetActiveControl(tab, history->List());
  else if (auto* tree = qobject_cast<TFrameTree*>(sheet))
    FPages->SetActiveControl(tab, tree->Tree());
  FUpdatingControl = false;
  FSheets[tab] = sheet;
  FDragDrop->AddSheet(sheet);
  AddPageCommands(page, tab, sheet);
  ConnectPasteSignals(sheet);
  // Inserting at the page's own index keeps FTabs[i] the tab of page i.
  FTabs.insert(FTabs.begin() + static_cast<std::ptrdiff_t>(index), tab);
  TowerPagesChanged();
}

void TFormVelmora::PageRemoved(size_t index) {
  // at() throws on an index the window has no tab for.
  components::TQvTabPage* tab = FTabs.at(index);
  // A tree lent to the Tower goes with its page.
  if (tab == FLentTab)
    GiveLentPageBack();
  FTabs.erase(FTabs.begin() + static_cast<std::ptrdiff_t>(index));
  FSheets.erase(tab);
  FUpdatingControl = true;
  FPages->RemovePage(tab);
  FUpdatingControl = false;
  TowerPagesChanged();
}

void TFormVelmora::PageMoved(size_t from, size_t to) {
  components::TQvTabPage* tab = FTabs.at(from);
  FTabs.erase(FTabs.begin() + static_cast<std::ptrdiff_t>(from));
  FTabs.insert(FTabs.begin() + static_cast<std::ptrdiff_t>(to), tab);
  // While TabsReordered is syncing, the control already has the new order; only FTabs follows.
  if (!FSyncingPages) {
    FUpdatingControl = true;
    FPages->MovePage(tab, static_cast<int>(to));
    FUpdatingControl = false;
  }
  TowerPagesChanged();
}

void TFormVelmora::ActivePageChanged(size_t index) {
  if (!FSyncingPages) {
    FUpdatingControl = true;
    FPages->SetActivePage(FTabs.at(index));
    FUpdatingControl = false;
    // The argument is unused; the active index is read from the control.
    PagesChanged(-1);
  }
}

void TFormVelmora::PageCaptionChanged(size_t index) {
  const TPage& page = FShell->Pages().Page(index);
  components::TQvTabPage* tab = FTabs.at(index);
  FPages->SetCaption(tab, Qs(page.Caption));
  FPages->SetHint(tab, Qs(page.Hint));
  FPages->update();
  TowerPagesChanged();
}

// Linear search; a tab not in FTabs gives nullptr.
const TPage* TFormVelmora::PageOfTab(const components::TQvTabPage* tab) const {
  for (size_t index = 0; index < FTabs.size(); ++index) {
    if (FTabs[index] == tab)
      return &FShell->Pages().Page(index);
  }
  return nullptr;
}

// Each Move comes back through PageMoved, which updates FTabs before the next position is
// compared. For example, with A B C dragged to C A B, position 0 finds C at 2 and moves it to 0.
// FTabs becomes C A B, and positions 1 and 2 already match.
void TFormVelmora::TabsReordered() {
  if (FUpdatingControl)
    return;
  // The user dragged a tab: the page list takes the control's order.
  FSyncingPages = true;
  for (int position = 0; position < FPages->PageCount(); ++position) {
    components::TQvTabPage* tab = FPages->Page(position);
    auto found = std::find(FTabs.begin(), FTabs.end(), tab);
    if (found != FTabs.end() && found - FTabs.begin() != position)
      FShell->Pages().Move(static_cast<size_t>(found - FTabs.begin()), static_cast<size_t>(position));
  }
  FSyncingPages = false;
}

void TFormVelmora::PagesChanged(int) {
  if (FUpdatingControl)
    return;
  const int active = FPages->ActiveIndex();
  if (active < 0)
    return;
  // After a removal, FLastPage may point past the end: there is then no old page, so no width is
  // stored and no leave step runs.
  const TPage* oldPage = FLastPage >= 0 && static_cast<size_t>(FLastPage) < FTabs.size()
                             ? PageOfTab(FTabs[static_cast<size_t>(FLastPage)])
                             : nullptr;
  const TPageKind oldKind = oldPage != nullptr ? oldPage->Kind : TPageKind::Collection;
  if (oldPage != nullptr)
    StoreTreeWidth(FTabs[static_cast<size_t>(FLastPage)]);
  // Stops ActivePageChanged, raised by Activate, from pushing the page back into the control.
  FSyncingPages = true;
  FShell->Pages().Activate(static_cast<size_t>(active));
  FSyncingPages = false;
  FLastPage = active;
  const TPage& page = FShell->Pages().ActivePage();
  TowerFollowActivePage();

  // Leaving the Clipboard page writes its edits to the clipboard; leaving All Collections frees
  // its view.
  if (oldPage != nullptr && oldKind == TPageKind::Clipboard && page.Kind != TPageKind::Clipboard)
    StoreClipboardPage();
  if (oldPage != nullptr && oldKind == TPageKind::AllCollections && page.Kind != TPageKind::AllCollections) {
    // The view exists only while its page is shown.
    FFrameAll->SetCollection(nullptr);
    FAllCollections.reset();
  }
  switch (page.Kind) {
    case TPageKind::Clipboard:
      LoadClipboardPage();
      break;
    case TPageKind::History:
      if (FShell->Collections().History().NeedsRefresh()) {
        // A clip deleted or moved through All Collections may be the one shown: it is gone.
        const model::TClipItem* shown = FSheetHistory->Frame()->CurrentClip();
        bool present = false;
        // Walks the History clips from the first sibling until the shown clip turns up or the list
        // ends.
        for (const model::TClipItem* clip = FShell->Collections().History().FirstChild(); clip && !present;
             clip = clip->NextSibling())
          present = clip == shown;
        if (!present)
          FSheetHistory->Frame()->ShowClip(nullptr);
        FSheetHistory->RebuildHistoryList();
      }
      break;
    case TPageKind::AllCollections:
      if (!FAllCollections)
        ShowAllCollectionsAnew();
      break;
    case TPageKind::RecycleBin:
      if (FShell->Collections().RecycleBin().NeedsRefresh())
        FFrameRecycle->RebuildTree();
      break;
    case TPageKind::Collection:
      // Changed from another page (moved or duplicated into, deleted through All Collections).
      if (page.Collection->NeedsRefresh())
        if (auto sheet = FSheets.find(FPages->ActivePage()); sheet != FSheets.end())
          if (auto* tree = qobject_cast<TFrameTree*>(sheet->second))
            tree->RefreshTree();
      break;
  }
  // The new page's list or tree takes the width the last one had (not while the Tower hosts it).
  if (!TowerInUse())
    ApplyTreeWidth();
  // The page's search box and filter follow the shared search.
  FSearch->Commands().PageChanged();
  UpdateStatusBar();
  FDM->QueueUpdate();
}

// The order matters. The search state and placement load before any window is shown.
// FirstActivation opens the files before the ClipHistory list and Recycle Bin are rebuilt.
// FHistoryClipsKnown is the baseline for KeepHistoryFileInStep. The journal's deferred sync leaves
// the writes to the timer in ApplyCapture.
void TFormVelmora::Start(bool startHidden, std::vector<std::string> commandLineFiles,
                         bool startedForAutomation) {
  const TWindowMode mode = ReadWindowMode(FContext.Hive());
  const TStartupPlan plan = PlanStartup(startHidden, mode, FTray.IsTrayAvailable(), startedForAutomation);
  LoadWindowState();
  ShowTrayIcon();
  FShell->FirstActivation(std::move(commandLineFiles));
  FHistoryClipsKnown = FShell->Collections().History().ClipCount();
  if (TCaptureJournal* journal = FShell->Collections().Journal())
    journal->SetDeferSync(true);
  FSheetHistory->RebuildHistoryList();
  FFrameRecycle->RebuildTree();
  FLastPage = FPages->ActiveIndex();
  // FLastPage equals the active index here, so the old page is the new one: its width is stored
  // and none of the leave steps run.
  PagesChanged(FLastPage);
  ApplyPrefs();
  if (plan.ApplyTowerMode)
    FWindowCommands->SetVisibility(mode.UseMain, mode.UseTower);
  if (plan.ShowTower) {
    // Both windows as the mode asks, the main window in front.
    FWindowCommands->Restore();
  } else if (plan.ShowMain) {
    show();
    if (plan.FocusMain)
      activateWindow();
  }
}

void TFormVelmora::ShowTrayIcon() {
  FTray.SetIcon("edit-paste");
  FTray.SetActive(true);
}

void TFormVelmora::ApplyPrefs() {
  const TVelmoraPrefs& prefs = FContext.Prefs();
  // From here on, collection frames made by MakeSheet get the prefs at once.
  FPrefsApplied = true;
  statusBar()->setVisible(prefs.ShowStatusBar);
  editor::qt::ApplyEditorPrefs(*FEditClipboard, prefs);
  FEditClipboard->SetWordWrap(prefs.WordWrap ? -1 : 0);
  for (const auto& [tab, sheet] : FSheets) {
    if (auto* history = qobject_cast<TSheetHistory*>(sheet))
      history->Frame()->ApplyPrefs(prefs);
    else if (auto* tree = qobject_cast<TFrameTree*>(sheet))
      tree->Frame()->ApplyPrefs(prefs);
  }
  FDM->ApplyPrefs(prefs);
  FDM->QueueUpdate();
  // Hotkeys that could not be registered come back as messages for the user.
  ShowMessages(UpdateHotkeys());
}

void TFormVelmora::ClipboardChanged() {
  // Outside JoinClipboard and LeaveClipboard, clipboard changes are neither captured nor shown.
  if (!FInClipboard)
    return;
  MarkEditedClip();
  ApplyCapture(FShell->Capture().ClipboardChanged());
  // The editor reloads only on the Clipboard page, and not for the program's own write.
  if (FShell->Pages().ActivePage().Kind == TPageKind::Clipboard && !FShell->Capture().IgnoreClipboardChange())
    LoadClipboardPage();
}

void TFormVelmora::CaptureHotkey() {
  MarkEditedClip();
  ApplyCapture(FShell->Capture().CaptureByHotkey());
}

void TFormVelmora::MarkEditedClip() {
  // The clip the user is working on in the ClipHistory panel is neither extended nor trimmed by a capture.
  QWidget* focus = QApplication::focusWidget();
  TFrameClipHistory* frame = FSheetHistory->Frame();
  // A clip counts as edited only while focus is inside the ClipHistory frame; otherwise the
  // capture gets nullptr.
  FShell->Capture().SetEditedClip(focus != nullptr && frame->isAncestorOf(focus) ? frame->CurrentClip()
                                                                                 : nullptr);
}

void TFormVelmora::ApplyCapture(const TCaptureChange& change) {
  // An unchanged capture costs no list or status-bar work.
  if (!change.Changed())
    return;
  // The trimmed clips are freed already: their rows go before the view lays anything out again.
  if (!change.RemovedIDs.empty())
    FSheetHistory->ClipsTrimmed(change.RemovedIDs);
  if (change.Kind == TCaptureChange::TKind::Inserted)
    FSheetHistory->ClipCaptured(*change.Clip);
  else
    FSheetHistory->ClipChanged(*change.Clip);
  // The record is written; it reaches the disk right after the list shows the clip.
  if (TCaptureJournal* journal = FShell->Collections().Journal();
      journal != nullptr && journal->SyncPending()) {
    // The zero timer runs once the current event is done. By then the journal may be gone or
    // already synced, so the state is checked again; a failed sync shows as a hint.
    QTimer::singleShot(0, this, [this] {
      TCaptureJournal* pending = FShell->Collections().Journal();
      if (pending == nullptr || !pending->SyncPending())
        return;
      try {
        pending->Sync();
      } catch (const EVelmoraError& error) {
        FStatusBar->ShowHint(error.what());
      }
    });
  }
  if (!change.JournalProblem.empty())
    FStatusBar->ShowHint(change.JournalProblem);
  // The baseline moves with the capture, so clips trimmed by a capture do not count as removals in
  // KeepHistoryFileInStep.
  FHistoryClipsKnown = FShell->Collections().History().ClipCount();
  UpdateStatusBar();
  FDM->QueueUpdate();
}

void TFormVelmora::LoadClipboardPage() {
  // The undo stack is cleared before and after the paste, so loading is no undoable step. Clearing
  // the modified flag stops StoreClipboardPage from writing unchanged text back; a failed paste
  // leaves the editor empty.
  FEditClipboard->Undo()->Clear();
  FEditClipboard->SetText("");
  try {
    FEditClipboard->Paste();
  } catch (const EVelmoraError& error) {
    FStatusBar->ShowHint(error.what());
  }
  FEditClipboard->Undo()->Clear();
  FEditClipboard->SetModified(false);
  UpdateStatusBar();
}

void TFormVelmora::StoreClipboardPage() {
  if (!FEditClipboard->Modified())
    return;
  TClipHistoryCapture& capture = FShell->Capture();
  // The ignore flag is raised for the write and lowered on both the success and the failure path.
  capture.SetIgnoreClipboardChange(true);
  try {
    // The editor's formats and the ignore marker: the program's own write is not captured.
    editor::TEditorClipboardExt(FContext.Clipboard()).SetText({FEditClipboard->Text(), false});
    FEditClipboard->SetModified(false);
    FEditClipboard->Undo()->Clear();
  } catch (const EVelmoraError& error) {
    capture.SetIgnoreClipboardChange(false);
    ShowMessages({error.what()});
    return;
  }
  capture.SetIgnoreClipboardChange(false);
}

void TFormVelmora::ShowAllCollectionsAnew() {
  // Collection pages and ClipHistory in page order; the other page kinds are not part of the view.
  std::vector<model::TClipFile*> collections;
  for (size_t index = 0; index < FShell->Pages().Count(); ++index) {
    const TPage& each = FShell->Pages().Page(index);
    if (each.Kind == TPageKind::Collection)
      collections.push_back(each.Collection.get());
    else if (each.Kind == TPageKind::History)
      collections.push_back(&FShell->Collections().History());
  }
  // The frame lets go of the old view before it is freed.
  FFrameAll->SetCollection(nullptr);
  FAllCollections = model::BuildAllCollectionsView(kAllCollectionsCaption, collections);
  FFrameAll->SetCollection(FAllCollections.get());
}

void TFormVelmora::UpdateStatusBar() {
  const TPage& page = FShell->Pages().ActivePage();
  int line = 0;
  int column = 0;
  size_t size = 0;
  // -1 means no clip count for the page, as on the Clipboard page.
  int64_t count = -1;
  switch (page.Kind) {
    case TPageKind::Clipboard:
      line = FEditClipboard->CurrentLine();
      column = FEditClipboard->CurrentColumn();
      size = FEditClipboard->Text().size();
      break;
    case TPageKind::History: {
      TFrameClipHistory* frame = FSheetHistory->Frame();
      line = frame->CaretLine();
      column = frame->CaretColumn();
      size = frame->ShownSize();
      count = static_cast<int64_t>(FShell->Collections().History().ClipCount());
      break;
    }
    default: {
      auto sheet = FSheets.find(FPages->ActivePage());
      auto* tree = sheet != FSheets.end() ? qobject_cast<TFrameTree*>(sheet->second) : nullptr;
      if (tree != nullptr) {
        line = tree->Frame()->CaretLine();
        column = tree->Frame()->CaretColumn();
        size = tree->Frame()->ShownSize();
        if (tree->Collection() != nullptr)
          count = static_cast<int64_t>(tree->Collection()->ClipCount());
      }
      break;
    }
  }
  // A line of 0 or less, as with no caret, shows no position: both values go as -1.
  FStatusBar->ShowPosition(line > 0 ? line : -1, line > 0 ? column : -1);
  FStatusBar->ShowSize(static_cast<int64_t>(size));
  FStatusBar->ShowClipCount(count);
}

void TFormVelmora::JoinClipboard() {
  FInClipboard = true;
}

void TFormVelmora::LeaveClipboard() {
  FInClipboard = false;
}

void TFormVelmora::Restore() {
  FWindowCommands->Restore();
}

void TFormVelmora::ShowMessages(const std::vector<std::string>& messages) {
  if (messages.empty())
    return;
  QString text;
  // Messages are joined with a blank line between them.
  for (const std::string& message : messages)
    text += (text.isEmpty() ? "" : "\n\n") + Qs(message);
  // Also on standard error, which the session keeps in its log: the box may be closed unread.
  std::fprintf(stderr, "velmora: %s\n", text.toUtf8().constData());
  // Not modal to the program: capture, signals and the session go on while the user reads.
  auto* box =
      new QMessageBox(QMessageBox::Warning, tr("Oops!"), text, QMessageBox::Ok, isVisible() ? this : nullptr);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

void TFormVelmora::QueryCloseCollection(model::TClipFile& collection, const std::string& caption) {
  if (FFileCommands != nullptr) {
    FFileCommands->QueryCloseCollection(collection, caption);
    return;
  }
  // Without the file commands nothing could save it: the shutdown stops rather than lose the changes.
  if (collection.Modified())
    throw EVelmoraError("The Velmora Collection \"" + caption + "\" has unsaved changes.");
}

void TFormVelmora::ShowNotice(const std::string& message) {
  FStatusBar->ShowHint(message);
  ShowMessages({message});
}

TWindowMode TFormVelmora::CurrentWindowMode() const {
  return TWindowMode{FWindowCommands->EditorVisible(), FWindowCommands->TowerVisible()};
}

void TFormVelmora::SaveWindowState() {
  std::unique_ptr<platform::THiveKey> key = FContext.Hive().CreateKey(kStateKeyPath);
  // The key from CreateKey is used without a null check.
  StorePlacement(*this, *key);
  // Only the active page's width is taken, through the same rules as a page switch.
  StoreTreeWidth(FPages->ActivePage());
  FSearch->Commands().SaveState(FContext.Hive());
  if (FTower != nullptr)
    FTower->SavePlacement(FContext.Hive());
  if (FFileCommands != nullptr)
    FFileCommands->ReopenList().Save(FContext.Hive());
}

void TFormVelmora::LoadWindowState() {
  // The search state loads even when no placement key exists.
  FSearch->Commands().LoadState(FContext.Hive());
  std::unique_ptr<platform::THiveKey> key = FContext.Hive().OpenKey(kStateKeyPath);
  if (key)
    RestorePlacement(*this, *key);
}

void TFormVelmora::ApplyTreeWidth() {
  // One width from the prefs serves every page's list or tree.
  const int width = FContext.Prefs().TreeWidth;
  if (FShell->Pages().ActivePage().Kind == TPageKind::History)
    FSheetHistory->ApplyListWidth(width);
  else if (auto sheet = FSheets.find(FPages->ActivePage()); sheet != FSheets.end())
    if (auto* tree = qobject_cast<TFrameTree*>(sheet->second))
      tree->ApplyTreeWidth(width);
}

void TFormVelmora::StoreTreeWidth(const components::TQvTabPage* tab) {
  // The list or tree of a page keeps its width for every page (TreeWidth); lent to the Tower it has none.
  if (TowerInUse())
    return;
  auto sheet = FSheets.find(tab);
  if (sheet == FSheets.end())
    return;
  int width = 0;
  if (auto* history = qobject_cast<TSheetHistory*>(sheet->second))
    width = history->ListWidth();
  else if (auto* tree = qobject_cast<TFrameTree*>(sheet->second))
    width = tree->TreeWidth();
  // A width of zero or less is not stored, so the shared width keeps its last real value.
  if (width > 0)
    FContext.Prefs().TreeWidth = width;
}

void TFormVelmora::ShutDown() {
  // The shutdown is marked first, then the same closeEvent path as the close button runs.
  FShell->RequestShutdown();
  close();
}

void TFormVelmora::closeEvent(QCloseEvent* event) {
  // Read before hiding, since hide() changes isVisible().
  const bool towerWasShown = FTower != nullptr && FTower->isVisible();
  if (FTower != nullptr)
    FTower->hide();
  switch (FShell->CloseRequested()) {
    case TCloseOutcome::Hide:
      event->ignore();
      // A closed window leaves VelPaste or VelType mode.
      FPasteModes->LeavePasteMode();
      FWindowCommands->FormHidden(commands::TProgramForm::Main);
      // Without a tray icon there is no way back to a hidden window: minimise instead.
      if (FTray.IsActive())
        hide();
      else
        showMinimized();
      break;
    case TCloseOutcome::Quit:
      event->accept();
      FTray.SetActive(false);
      emit readyToQuit();
      break;
    case TCloseOutcome::KeepRunning:
      event->ignore();
      // A shutdown that stopped (a cancelled question, a file that could not be saved) leaves the windows
      // as the user had them.
      if (towerWasShown)
        FTower->show();
      break;
  }
}

bool TFormVelmora::eventFilter(QObject* watched, QEvent* event) {
  // Every key release goes to PasteKey, from any object, before the window check below.
  if (event->type() == QEvent::KeyRelease)
    return PasteKey(watched, *static_cast<QKeyEvent*>(event));
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
    return false;
  // The Tower hosts the active page's list or tree: their keys work there too.
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only widgets in this window or the Tower go on; all other key events pass through untouched.
  if (widget == nullptr || (widget->window() != this && (FTower == nullptr || widget->window() != FTower)))
    return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (PasteKey(watched, *key)) {
    event->accept();
    return true;
  }
  if (watched == FSheetHistory->List() && HistoryListKey(*key)) {
    event->accept();
    return true;
  }
  // Only Ctrl with no other modifier, and only Up or Down, is handled from here on.
  if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
    return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Claimed here so that no control's own Ctrl+Up or Ctrl+Down takes it.
    event->accept();
    return true;
  }
  // With an active list, the key press is used up even when no neighbour exists.
  return SelectNeighbour(key->key() == Qt::Key_Down);
}

bool TFormVelmora::SelectNeighbour(bool forward) {
  QAbstractItemView* view = ActiveListView();
  if (view == nullptr)
    return false;
  // The view's model must be a TClipItemModel.
  auto* model = static_cast<TClipItemModel*>(view->model());
  const QModelIndex next = model->Neighbour(view->currentIndex(), forward);
  if (next.isValid()) {
    // A tree opens every ancestor of the target so the new row can be seen.
    if (auto* tree = qobject_cast<QTreeView*>(view))
      for (QModelIndex parent = next.parent(); parent.isValid(); parent = parent.parent())
        tree->expand(parent);
    view->selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(next);
  }
  return true;
}

void TFormVelmora::dragEnterEvent(QDragEnterEvent* event) {
  AcceptCollectionFilesDrag(*event);
}

void TFormVelmora::dropEvent(QDropEvent* event) {
  // A drop with no collection files opens nothing.
  if (std::vector<std::string> files = TakeCollectionFilesDrop(*event); !files.empty())
    FShell->OpenDroppedFiles(std::move(files));
}

void TFormVelmora::changeEvent(QEvent* event) {
  // The program comes back from being minimised: so does the Tower.
  if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
      (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) != 0)
    RestoreApplication();
  // Leaving the program with the Clipboard page active writes its edits back.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
      FShell->Pages().ActivePage().Kind == TPageKind::Clipboard)
    StoreClipboardPage();
  // The base handler runs last, after both checks.
  QMainWindow::changeEvent(event);
}

}  // namespace velmora::shell::qt

namespace velmora::shell::qt {

// Compares the History clip count with the last known one; only a drop in the count queues a save.
// For example, 12 known and 10 now is a removal. The count is taken as the new baseline every
// time, even when a save is already queued. FHistorySaveQueued merges several removals in one turn
// into a single save, whose failure becomes a notice.
void TFormVelmora::KeepHistoryFileInStep() {
  const size_t clips = FShell->Collections().History().ClipCount();
  const bool removed = clips < FHistoryClipsKnown;
  FHistoryClipsKnown = clips;
  if (!removed || FHistorySaveQueued)
    return;
  // The capture journal would bring removed clips back after a crash (a deleted password among them):
  // the ClipHistory file is written now, which empties the journal.
  FHistorySaveQueued = true;
  QTimer::singleShot(0, this, [this] {
    FHistorySaveQueued = false;
    if (const std::optional<TSaveFailure> failure = FShell->Collections().SaveHistory())
      ShowNotice(failure->Message);
  });
}

}  // namespace velmora::shell::qt
