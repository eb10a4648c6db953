// The main window: the page control with the Clipboard, ClipHistory, All Collections and Recycle Bin pages
// and one page per open collection, the status bar and the tray icon. It shows what the shell decides
// (TVelmoraShell) and forwards the clipboard's changes, the user's page switches and the close requests.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "commands/CommandState.h"
#include "commands/CommandWindow.h"
#include "commands/MenuLayout.h"
#include "commands/MergeCommands.h"
#include "commands/PasteWindow.h"
#include "commands/TextTransformCommands.h"
#include "commands/TowerWindow.h"
#include "platform/TrayIcon.h"
#include "shell/PageList.h"
#include "shell/ShellWindow.h"
#include "shell/VelmoraShell.h"

class QAbstractItemView;
class QKeyEvent;
class QLabel;
class QMenu;
class QTimer;

namespace velmora::commands {
class TCollectionFileCommands;
class TPasteDelivery;
class TPasteModes;
struct TClipCommandSet;
class TCommandDispatcher;
class TSequencePaste;
class TVelPasteClients;
class TWindowCommands;
namespace qt {
class TDMVelmora;
class TDelimiterMenus;
class TFormDelimiter;
class TFormFormatLimitLine;
}  // namespace qt
}  // namespace velmora::commands

namespace velmora::components {
class TQvTabPage;
}
namespace velmora::components::qt {
class TQvPageControl;
class TVelmoraStatusBar;
}  // namespace velmora::components::qt

namespace velmora::editor::qt {
class TQvStringEditorControl;
}

namespace velmora::shell::qt {

class TClipPageView;
class TFormDragDrop;
class TFormTower;
class TFrameTree;
class THelpDesk;
class TSearchPages;
class TSheetHistory;

class TFormVelmora : public QMainWindow,
                     public TShellWindow,
                     public commands::TCommandWindow,
                     public commands::TMergeWindow,
                     public commands::TTransformWindow,
                     public commands::TTowerWindow,
                     public commands::TPasteWindow,
                     private TPageListObserver {
  Q_OBJECT

 public:
  // ProgramDataFolder holds the shipped Getting Started collection. Context and Tray must outlive the
  // window.
  TFormVelmora(TAppContext& context, platform::TTrayIcon& tray, std::string programDataFolder);
  ~TFormVelmora() override;

  TVelmoraShell& Shell() { return *FShell; }
  components::qt::TQvPageControl* Pages() const { return FPages; }
  TSheetHistory* SheetHistory() const { return FSheetHistory; }
  editor::qt::TQvStringEditorControl* EditClipboard() const { return FEditClipboard; }
  // The commands: their actions, menus and toolbars, and the dispatcher that runs them.
  commands::qt::TDMVelmora* DM() const { return FDM; }
  THelpDesk* HelpDesk() const { return FHelpDesk; }
  // What the enabling rules look at now.
  commands::TCommandState CommandState() const;
  // SequencePaste: its commands and armed state; the paste modes ask it for the next clip.
  commands::TSequencePaste& SequencePaste() { return *FSequence; }
  // Showing, hiding and restoring the program's windows (the automation service asks for these too).
  commands::TWindowCommands& WindowCommands() { return *FWindowCommands; }
  TFormDragDrop* DragDrop() const { return FDragDrop; }
  // The All Collections view while its page is shown; nullptr otherwise.
  model::TClipFile* AllCollectionsView() const { return FAllCollections.get(); }

  // The collection file commands answer the save questions of closing pages and the shutdown, and keep
  // their reopen list with the window's state. Null until they are made (and after).
  void SetFileCommands(commands::TCollectionFileCommands* commands) { FFileCommands = commands; }
  // A problem met while the user was not asked (an automatic save that failed): shown in the status bar
  // and in a message that does not stop the user's work.
  void ShowNotice(const std::string& message);

  // Shows or hides the windows as the start-up plan says and runs the first activation. StartedForAutomation:
  // the session bus started the program for a client (it stays hidden even without a tray host).
  void Start(bool startHidden, std::vector<std::string> commandLineFiles, bool startedForAutomation = false);
  // The clipboard's content changed (another application copied, or the program wrote it).
  void ClipboardChanged();
  // The capture hotkey was pressed.
  void CaptureHotkey();
  // A global hotkey of the program was pressed (the capture hotkey has CaptureHotkey).
  void HotkeyPressed(int id);
  // Registers the global hotkeys the preferences switch on; the problems in words.
  std::vector<std::string> UpdateHotkeys();
  // Windows of automation clients take pasted clips as events; Clients must outlive the window (null: none).
  void SetPasteClients(commands::TVelPasteClients* clients);
  // VelPaste or VelType for Window on another program's request, as the hotkeys begin them.
  void BeginPasteModeFor(platform::TWindowId window, bool velType);
  // VelPaste and VelType, the double-click action and the tray's target window.
  commands::TPasteModes& PasteModes() { return *FPasteModes; }
  // Shut Down, the end of the session, or a termination signal: stores everything and ends the program,
  // unless a save fails or the user cancels.
  void ShutDown() override;

  // TCommandWindow
  void ShowMainWindow(bool show) override;
  void BringMainWindowToFront() override;
  bool ModalShowing() const override;
  void FocusEditor() override;
  void FocusClipTree() override;
  void ApplyWordWrap(bool wrap) override;
  void SetKeptAbove(bool above) override;
  void RejoinClipboard() override;
  commands::TClipPage* ActiveClipPage() override;
  void ShowClipCount() override;
  editor::TQvViewableEditor* ActiveEditor() override;
  std::vector<std::string> AskOpenTextFiles(const std::string& title) override;
  std::string AskSaveTextFile() override;

  // TMergeWindow
  commands::TMergeTarget MergeTarget() override;
  void MergeRemoving(const model::TClipItem& item) override;
  void MergeDone(model::TClip& current) override;
  std::optional<std::string> AskDelimiter(commands::TDelimiterDialogKind kind) override;
  commands::TMergeCommands& MergeCommands() { return *FMergeCommands; }
  // The delimiter dialog of Kind, made on first use and kept for the run.
  commands::qt::TFormDelimiter* DelimiterForm(commands::TDelimiterDialogKind kind);

  // TTransformWindow
  editor::TQvViewableEditor* GetActiveEditor() override;
  std::optional<commands::TLineLimit> AskLineLimit(const commands::TLineLimit& initial) override;
  // The editor control the text commands act on: the focused clip editor, else the active page's one.
  editor::qt::TQvStringEditorControl* ActiveEditorControl() const;

  // TTowerWindow (in FormVelmoraTower.cpp)
  bool TowerExists() const override { return FTower != nullptr; }
  void CreateTower() override;
  void LendActivePage() override;
  void TakeActivePageBack() override;
  void ShowTower(bool show) override;
  void BringTowerToFront() override;
  void FocusTowerClipTree() override;
  void RestoreApplication() override;
  bool FormVisible(commands::TProgramForm form) const override;
  void FocusForm(commands::TProgramForm form) override;
  // The Tower window once it was first used; null before.
  TFormTower* Tower() const { return FTower; }
  // The Tower is in use and the active window (a paste then hides the Tower rather than the main window).
  bool TowerIsActiveForm() const;
  // What the Tower's close button does: both windows hide, and the Tower gets the focus at the next
  // restore.
  void CloseTower();
  // TPasteWindow
  void ShowProgram() override;
  bool MainWindowShown() const override;
  void HideAfterPaste() override;
  bool AlwaysVisible() const override;
  void SetCaption(const std::string& caption) override;
  void SetTrayState(commands::TPasteIcon icon, const std::string& toolTip) override;
  void ShowChooseClipMessage(const std::string& text) override;
  void ShowTip(const std::string& text, int helpContext) override;
  void ShowProblem(const std::string& text) override;
  model::TClip* ActiveClip() override;
  TPageKind ActivePageKind() const override;
  void ShowAllCollectionsPage() override;
  void EnterVelTypeOnActivePage(const std::string& text) override;
  void LeaveVelTypeOnPages() override;
  std::set<platform::TWindowId> OwnWindows() const override;

  // TShellWindow
  void JoinClipboard() override;
  void LeaveClipboard() override;
  void Restore() override;
  void ShowMessages(const std::vector<std::string>& messages) override;
  void QueryCloseCollection(model::TClipFile& collection, const std::string& caption) override;
  TWindowMode CurrentWindowMode() const override;
  void SaveWindowState() override;

 signals:
  // The program may end now: everything is stored.
  void readyToQuit();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The window's own keys, seen before any control of the window (Ctrl+Up, Ctrl+Down).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The window's context menu (toolbar, status bar, anywhere without a menu of its own).
  QMenu* createPopupMenu() override;
  // Collection files dropped anywhere on the window open after the active page.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class TFormDragDrop;  // drag and drop of clips works on the pages and their commands

  // TPageListObserver: the page control follows the shell's page list.
  void PageInserted(size_t index) override;
  void PageRemoved(size_t index) override;
  void PageMoved(size_t from, size_t to) override;
  void ActivePageChanged(size_t index) override;
  void PageCaptionChanged(size_t index) override;

  QWidget* MakeSheet(const TPage& page);
  // The commands, their toolbars and menus on the window, the tray and the pages.
  void MakeCommands();
  void ShowTrayMenu();
  // The paste modes over the desktop's windows and keyboard, following the active window.
  void MakePasteModes();
  // A page's double-click and VelType Enter choose the clip for the paste modes.
  void ConnectPasteSignals(QWidget* sheet);
  // Ctrl+Enter on a list or tree (the double-click action), Enter in a VelType box and Esc in a paste mode;
  // true when taken. A clip chosen by Enter is delivered when the key is released.
  bool PasteKey(QObject* watched, const QKeyEvent& key);
  void RunPendingPaste();
  // The clip and folder commands, with the Duplicate and Move menus listing the open collections.
  void MakeClipCommands();
  void FillTargetMenu(QMenu* menu, bool move);
  // Where the Duplicate and Move menus open from a key or a menu: the top right corner of the page's list.
  QPoint PopupPoint() const;
  void AddPageCommands(const TPage& page, components::TQvTabPage* tab, QWidget* sheet);
  // A page's popup menu on a widget's right click.
  void SetPopup(QWidget* widget, commands::TMenuId menu);
  // The ClipHistory list's own keys; true when the key was the list's.
  bool HistoryListKey(const QKeyEvent& key);
  void PagesChanged(int oldIndex);
  void TabsReordered();
  void ApplyCapture(const TCaptureChange& change);
  // After a command: when it took clips out of the ClipHistory, the ClipHistory file is written soon.
  void KeepHistoryFileInStep();
  void MarkEditedClip();
  // Ctrl+Up and Ctrl+Down: the entry or node before or after the current one, selected alone and shown.
  bool SelectNeighbour(bool forward);
  void LoadWindowState();
  // The Tower's part in page switching (FormVelmoraTower.cpp): while the Tower is in use it hosts the
  // active page's list or tree and lists the pages.
  bool TowerInUse() const;
  void TowerFollowActivePage();
  void TowerPagesChanged();
  // Lends the list or tree of Tab's page to the Tower, or takes it back into the page.
  void LendPage(components::TQvTabPage* tab, bool toTower);
  void GiveLentPageBack();
  void TowerMinimized();
  // The active page's list or tree takes the width the pages share (TreeWidth).
  void ApplyTreeWidth();
  // Keeps the width of the shown page's list or tree as TreeWidth.
  void StoreTreeWidth(const components::TQvTabPage* tab);
  void LoadClipboardPage();
  void StoreClipboardPage();
  void UpdateStatusBar();
  // Builds the All Collections view from the open collections and shows it.
  void ShowAllCollectionsAnew();
  void ApplyPrefs();
  void ShowTrayIcon();
  const TPage* PageOfTab(const components::TQvTabPage* tab) const;
  // The active page's ClipHistory list or tree (wherever it is shown); null on the Clipboard page.
  QAbstractItemView* ActiveListView() const;
  // The tree of the active page; null on the Clipboard and ClipHistory pages.
  TFrameTree* ActiveTreeFrame() const;
  // The active page's sheet that search and filter work on; null on the Clipboard page.
  QWidget* ActiveSearchSheet() const;

  TAppContext& FContext;
  platform::TTrayIcon& FTray;
  std::unique_ptr<TVelmoraShell> FShell;
  commands::TCollectionFileCommands* FFileCommands = nullptr;
  bool FInClipboard = false;
  bool FSyncingPages = false;     // the page list follows the control
  bool FUpdatingControl = false;  // the control follows the page list
  bool FPrefsApplied = false;
  size_t FHistoryClipsKnown = 0;    // ClipHistory clips after the last capture or command
  bool FHistorySaveQueued = false;  // pages made later take the preferences at once
  int FLastPage = -1;

  components::qt::TQvPageControl* FPages = nullptr;
  // The tab of each page, in page order, so that the two lists move together.
  std::vector<components::TQvTabPage*> FTabs;
  std::unordered_map<const components::TQvTabPage*, QWidget*> FSheets;  // each tab's content
  editor::qt::TQvStringEditorControl* FEditClipboard = nullptr;
  TSheetHistory* FSheetHistory = nullptr;
  TFrameTree* FFrameAll = nullptr;
  TFrameTree* FFrameRecycle = nullptr;
  std::unique_ptr<model::TClipFile> FAllCollections;  // exists while its page is active
  components::qt::TVelmoraStatusBar* FStatusBar = nullptr;

  std::unique_ptr<commands::TCommandDispatcher> FDispatcher;
  std::unique_ptr<commands::TWindowCommands> FWindowCommands;
  commands::qt::TDMVelmora* FDM = nullptr;
  std::unique_ptr<commands::TMergeCommands> FMergeCommands;
  commands::qt::TDelimiterMenus* FDelimiterMenus = nullptr;
  TSearchPages* FSearch = nullptr;
  std::array<commands::qt::TFormDelimiter*, 2> FDelimiterForms{};
  std::vector<platform::TTrayMenuItem> FTrayItems;  // what the tray menu shows now
  std::unique_ptr<commands::TClipCommandSet> FClipCommands;
  std::unique_ptr<TClipPageView> FClipPage;  // the active page as the clip commands see it
  QMenu* FMenuClipDup = nullptr;
  QMenu* FMenuClipMove = nullptr;
  std::unique_ptr<commands::TTextTransformCommands> FTransformCommands;
  THelpDesk* FHelpDesk = nullptr;                                // the Help menu, F1 and the Help buttons
  commands::qt::TFormFormatLimitLine* FFormLimitLine = nullptr;  // made on first use
  TFormDragDrop* FDragDrop = nullptr;                            // owned as a child
  std::unique_ptr<commands::TSequencePaste> FSequence;
  TFormTower* FTower = nullptr;                // owned; a window of its own, made on first use
  components::TQvTabPage* FLentTab = nullptr;  // the page whose list or tree the Tower hosts
  std::unique_ptr<commands::TPasteDelivery> FPasteDelivery;
  std::unique_ptr<commands::TPasteModes> FPasteModes;
  std::function<void()> FPasteOnRelease;
  QTimer* FHotkeyReleaseWait = nullptr;  // a hotkey press waiting for its key's release; owned as a child  //
                                         // a choice made by Enter, waiting for the key's release
};

}  // namespace velmora::shell::qt
