// The main window's part in the commands: it makes the data module with the dispatcher, puts the toolbars
// and popup menus on the window, its pages and the tray, tells the update pass when the state changed,
// describes the state for the enabling rules, and carries out what the window commands ask.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include "commands/ActionRules.h"
#include "commands/CommandDispatcher.h"
#include "commands/HelpLocation.h"
#include "commands/HistoryListKeys.h"
#include "commands/PasteModes.h"
#include "commands/SequencePaste.h"
#include "commands/WindowCommands.h"
#include "commands/qt/DMVelmora.h"
#include "commands/qt/DelimiterMenus.h"
#include "components/qt/QvPageControl.h"
#include "components/qt/VelmoraStatusBar.h"
#include "editor/qt/QtKeys.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FormTower.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/HelpDesk.h"
#include "shell/qt/SearchPages.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

using commands::TActionId;
using commands::TMenuId;
using commands::TToolBarId;

void TFormVelmora::MakeCommands() {
  FDispatcher = std::make_unique<commands::TCommandDispatcher>();
  FWindowCommands = std::make_unique<commands::TWindowCommands>(FContext.Prefs(), *this, *this);
  // CommandState reads FWindowCommands, FMergeCommands, FSearch, FSequence and FPasteModes, so the
  // dispatcher's state is only sound once the rest of MakeCommands has made them.
  FDispatcher->SetStateSource([this] { return CommandState(); });
  FDispatcher->SetOnError([this](const std::string& message) { ShowMessages({message}); });
  // Every command run ends here: when the command took clips out of the ClipHistory,
  // KeepHistoryFileInStep has the ClipHistory file written soon.
  FDispatcher->SetOnRan([this](commands::TActionId) { KeepHistoryFileInStep(); });
  FWindowCommands->RegisterWith(*FDispatcher);
  FMergeCommands = std::make_unique<commands::TMergeCommands>(*this, FShell->Capture());
  FMergeCommands->RegisterWith(*FDispatcher);
  FTransformCommands = std::make_unique<commands::TTextTransformCommands>(*this);
  FTransformCommands->RegisterWith(*FDispatcher);
  // The Help desk finds its folder from the running program's folder and the process environment;
  // its problems go to ShowMessages, as the dispatcher's errors do.
  FHelpDesk = new THelpDesk(
      FContext.Desktop(), *this,
      commands::FindHelpFolder(commands::RunningProgramFolder(), platform::ProcessEnvironment()),
      [this](const std::string& message) { ShowMessages({message}); });
  FHelpDesk->Commands().RegisterWith(*FDispatcher);
  FHelpDesk->Install();
  // The data module is made on the dispatcher with the window as its Qt parent; MakeClipCommands
  // and the delimiter menus use its actions, so they must come after it.
  FDM = new commands::qt::TDMVelmora(*FDispatcher, this);
  MakePasteModes();
  // The delimiter menus need both the data module and the merge commands, which exist by this
  // point.
  FDelimiterMenus = new commands::qt::TDelimiterMenus(*FDM, *FMergeCommands, this);
  MakeClipCommands();
  // The search asks for its sheet through ActiveSearchSheet each time, so it follows page switches
  // without being told.
  FSearch = new TSearchPages([this] { return ActiveSearchSheet(); }, this);
  FSearch->Commands().RegisterWith(*FDispatcher);
  // A filter changes which clips show, so the status bar's count and the enabling of commands are
  // brought up to date.
  connect(FSearch, &TSearchPages::filterApplied, this, [this] {
    UpdateStatusBar();
    FDM->QueueUpdate();
  });
  // The keys of the commands work anywhere in the window.
  addActions(FDM->ShortcutActions());
  QToolBar* toolBar = FDM->MakeToolBar(TToolBarId::Main, this);
  toolBar->setMovable(false);
  toolBar->setWindowTitle(tr("Toolbar"));
  addToolBar(toolBar);
  // After each update pass the tray menu is rebuilt, but only while the tray is active;
  // ShowTrayMenu still drops menus that did not change.
  connect(FDM, &commands::qt::TDMVelmora::updated, this, [this] {
    if (FTray.IsActive())
      ShowTrayMenu();
  });
  // Always Visible follows the program's focus, not one window's.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    // Any state other than Qt::ApplicationActive (inactive, hidden or suspended) counts as a
    // deactivation.
    if (state == Qt::ApplicationActive)
      FWindowCommands->ApplicationActivated();
    else
      FWindowCommands->ApplicationDeactivated();
  });
}

namespace {

// Compares two tray menus deeply, submenus included through the recursion on Children. Order
// matters: the same two items in swapped order count as different.
bool SameTrayItems(const std::vector<platform::TTrayMenuItem>& a,
                   const std::vector<platform::TTrayMenuItem>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t index = 0; index < a.size(); ++index) {
    const platform::TTrayMenuItem& x = a[index];
    const platform::TTrayMenuItem& y = b[index];
    if (x.Id != y.Id || x.Caption != y.Caption || x.Enabled != y.Enabled || x.Checked != y.Checked ||
        x.Default != y.Default || x.Separator != y.Separator || !SameTrayItems(x.Children, y.Children))
      return false;
  }
  return true;
}

}  // namespace

void TFormVelmora::ShowTrayMenu() {
  // The tray rebuilds its menu for every change it is given: only real changes go there.
  std::vector<platform::TTrayMenuItem> items = FDM->TrayMenuItems();
  // FTrayItems holds what the tray was last given, so an equal menu costs no rebuild.
  if (SameTrayItems(items, FTrayItems))
    return;
  // The copy is kept before Items is moved into the tray.
  FTrayItems = items;
  FTray.SetMenu(std::move(items));
}

// CustomContextMenu replaces the widget's own menu. The click point is in the widget's
// coordinates, so it is mapped to global ones. UpdateNow runs first so the menu shows the enabling
// for this moment rather than waiting for a queued pass.
void TFormVelmora::SetPopup(QWidget* widget, TMenuId menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(widget, &QWidget::customContextMenuRequested, this, [this, widget, menu](const QPoint& point) {
    FDM->UpdateNow();
    FDM->Menu(menu)->popup(widget->mapToGlobal(point));
  });
}

// Gives a page's sheet its toolbar, popup menus, search row and the signals that queue an update
// pass, chosen by the page kind.
void TFormVelmora::AddPageCommands(const TPage& page, components::TQvTabPage* tab, QWidget* sheet) {
  auto insertToolBar = [this, sheet](TToolBarId id) {
    // A sheet whose layout is not a QVBoxLayout gets no toolbar, with no error; index 0 puts the
    // toolbar at the top.
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (layout != nullptr)
      layout->insertWidget(0, FDM->MakeToolBar(id, sheet));
  };
  // Anything on the page that changes what the commands can do asks for an update pass.
  auto watchSelection = [this](QAbstractItemView* view) {
    // Both signals are watched because the current item can move without the selection changing.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, FDM,
            &commands::qt::TDMVelmora::QueueUpdate);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, FDM,
            &commands::qt::TDMVelmora::QueueUpdate);
  };
  switch (page.Kind) {
    case TPageKind::Clipboard:
      insertToolBar(TToolBarId::Clipboard);
      SetPopup(FEditClipboard, TMenuId::PopupClipboard);
      connect(FEditClipboard, &editor::qt::TQvEditorBaseView::dataChanged, FDM,
              &commands::qt::TDMVelmora::QueueUpdate);
      // The tab's own popup menu, shown on a right click on the Clipboard page's tab.
      FPages->SetPagePopupMenu(tab, FDM->Menu(TMenuId::PopupTabClipboard));
      break;
    case TPageKind::History: {
      auto* history = qobject_cast<TSheetHistory*>(sheet);
      insertToolBar(TToolBarId::History);
      SetPopup(history->List(), TMenuId::PopupHistory);
      SetPopup(history->Frame(), TMenuId::PopupHistory);
      watchSelection(history->List());
      connect(history->Frame()->ComboKind(), &QComboBox::currentIndexChanged, FDM,
              &commands::qt::TDMVelmora::QueueUpdate);
      connect(history, &TSheetHistory::statusChanged, FDM, &commands::qt::TDMVelmora::QueueUpdate);
      // The ClipHistory's search row joins the shared search, whose commands run through the data
      // module.
      FSearch->AddSearchRow(*history->Frame()->SearchRow(), *FDM);
      FPages->SetPagePopupMenu(tab, FDM->Menu(TMenuId::PopupTabHistory));
      break;
    }
    case TPageKind::AllCollections:
    case TPageKind::RecycleBin:
    case TPageKind::Collection: {
      auto* tree = qobject_cast<TFrameTree*>(sheet);
      const bool collection = page.Kind == TPageKind::Collection;
      // Collection pages get the Collection toolbar, the All Collections page gets All, and the
      // remaining kind, the Recycle Bin, gets Recycle; the menu below is chosen the same way.
      insertToolBar(collection                               ? TToolBarId::Collection
                    : page.Kind == TPageKind::AllCollections ? TToolBarId::All
                                                             : TToolBarId::Recycle);
      const TMenuId menu = collection                               ? TMenuId::PopupCollection
                           : page.Kind == TPageKind::AllCollections ? TMenuId::PopupAll
                                                                    : TMenuId::PopupRecycle;
      SetPopup(tree->Tree(), menu);
      SetPopup(tree->Frame(), menu);
      watchSelection(tree->Tree());
      // Delete in the tree deletes the selected nodes, as it does in the ClipHistory list.
      connect(new QShortcut(QKeySequence::Delete, tree->Tree(), nullptr, nullptr, Qt::WidgetShortcut),
              &QShortcut::activated, FDM, [this] { FDM->Run(TActionId::ClipDelete); });
      connect(tree->Frame()->ComboKind(), &QComboBox::currentIndexChanged, FDM,
              &commands::qt::TDMVelmora::QueueUpdate);
      connect(tree, &TFrameTree::statusChanged, FDM, &commands::qt::TDMVelmora::QueueUpdate);
      FSearch->AddSearchRow(*tree->Frame()->SearchRow(), *FDM);
      // Only collection pages get a tab popup here; the All Collections and Recycle Bin tabs get
      // none.
      if (collection)
        FPages->SetPagePopupMenu(tab, FDM->Menu(TMenuId::PopupTab));
      break;
    }
  }
}

QMenu* TFormVelmora::createPopupMenu() {
  // Qt deletes the menu it gets here after use: a copy of the main popup's items.
  FDM->UpdateNow();
  auto* menu = new QMenu(this);
  menu->addActions(FDM->Menu(TMenuId::PopupMain)->actions());
  return menu;
}

// Built fresh on each call from the active page only: the fields that belong to other page kinds
// keep their defaults. Each command set then adds its own fields.
commands::TCommandState TFormVelmora::CommandState() const {
  commands::TCommandState state;
  const TPage& page = FShell->Pages().ActivePage();
  state.Page = page.Kind;
  const model::TClip* clip = nullptr;
  switch (page.Kind) {
    case TPageKind::Clipboard:
      // The Clipboard page has no current clip, so the clip fields below stay unset.
      state.ClipboardEditorHasText = !FEditClipboard->Text().empty();
      break;
    case TPageKind::History: {
      state.PageHasClips = FShell->Collections().History().HasClips();
      clip = FSheetHistory->Frame()->CurrentClip();
      // For example, with three rows selected and the current clip among them, SelectedRows is 3
      // and CurrentClipSelected is true.
      const QModelIndexList rows = FSheetHistory->List()->selectionModel()->selectedRows();
      state.SelectedRows = static_cast<size_t>(rows.size());
      for (const QModelIndex& row : rows)
        state.CurrentClipSelected = state.CurrentClipSelected || FSheetHistory->Model()->ItemAt(row) == clip;
      break;
    }
    default: {
      // When the active tab has no sheet, or its sheet is not a tree, the state keeps only Page
      // and the command sets' own fields.
      auto sheet = FSheets.find(FPages->ActivePage());
      auto* tree = sheet != FSheets.end() ? qobject_cast<TFrameTree*>(sheet->second) : nullptr;
      if (tree == nullptr)
        break;
      const model::TClipFile* collection = tree->Collection();
      // A tree without a collection reports no clips and no sorting.
      state.PageHasClips = collection != nullptr && collection->HasClips();
      state.CollectionSorted = collection != nullptr && collection->Sorted();
      clip = tree->Frame()->CurrentClip();
      state.HasCurrentFolder = tree->Frame()->CurrentFolder() != nullptr;
      std::vector<const model::TClipItem*> selected;
      for (const QModelIndex& row : tree->Tree()->selectionModel()->selectedRows())
        selected.push_back(tree->Model()->ItemAt(row));
      // From the selected items and the current clip, this works out how many clips are selected
      // and whether the current clip is one of them.
      const commands::TSelectionFacts facts = commands::TreeSelectionFacts(selected, clip);
      state.SelectedClipCount = facts.ClipCount;
      state.CurrentClipSelected = facts.CurrentSelected;
      break;
    }
  }
  // The ClipHistory and tree pages share these facts about their current clip.
  if (clip != nullptr) {
    state.HasCurrentClip = true;
    state.CurrentClipEmpty = clip->IsEmpty();
    state.CurrentClipBinary = clip->Kind() == model::kBinaryData;
  }
  FWindowCommands->FillState(state);
  FMergeCommands->FillState(state);
  FSearch->Commands().FillState(state);
  FSequence->FillState(state);
  FPasteModes->FillState(state);
  return state;
}

// The ClipHistory page searches its own sheet, and the other pages search the sheet of their
// active tab.
QWidget* TFormVelmora::ActiveSearchSheet() const {
  const TPage& page = FShell->Pages().ActivePage();
  if (page.Kind == TPageKind::Clipboard)
    return nullptr;
  if (page.Kind == TPageKind::History)
    return FSheetHistory;
  auto sheet = FSheets.find(FPages->ActivePage());
  return sheet != FSheets.end() ? sheet->second : nullptr;
}

bool TFormVelmora::HistoryListKey(const QKeyEvent& key) {
  if (key.type() == QEvent::ShortcutOverride) {
    // Claimed before any shortcut (a copy key of the list view itself included).
    return commands::FindHistoryListKey(editor::qt::ShortCutOfKeyEvent(key)) != nullptr;
  }
  // On the key press itself the key's command runs through the data module; the last callback
  // moves the focus into the ClipHistory frame's text editor.
  return commands::RunHistoryListKey(
      editor::qt::ShortCutOfKeyEvent(key), [this](TActionId id) { return FDM->Run(id); },
      [this] { FSheetHistory->Frame()->EditText()->setFocus(Qt::OtherFocusReason); });
}

// Only the minimized bit is cleared, so a window that was maximized before it was minimized comes
// back maximized.
void TFormVelmora::ShowMainWindow(bool show) {
  if (!show) {
    hide();
    return;
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  QWidget::show();
}

// The window is raised before it is activated.
void TFormVelmora::BringMainWindowToFront() {
  raise();
  activateWindow();
}

bool TFormVelmora::ModalShowing() const {
  return QApplication::activeModalWidget() != nullptr;
}

// A string editor of this window that already has the focus keeps it, along with its cursor.
void TFormVelmora::FocusEditor() {
  activateWindow();
  if (qobject_cast<editor::qt::TQvStringEditorControl*>(QApplication::focusWidget()) != nullptr &&
      isAncestorOf(QApplication::focusWidget()))
    return;
  QWidget* target = nullptr;
  const TPage& page = FShell->Pages().ActivePage();
  if (page.Kind == TPageKind::Clipboard) {
    target = FEditClipboard;
  } else if (page.Kind == TPageKind::History) {
    target = FSheetHistory->Frame()->EditText();
  } else if (auto sheet = FSheets.find(FPages->ActivePage()); sheet != FSheets.end()) {
    if (auto* tree = qobject_cast<TFrameTree*>(sheet->second)) {
      TFrameClip* frame = tree->Frame();
      // On a tree page a folder's label comes first, then the before editor of a before-and-after
      // clip, then the clip's text; with no folder and no clip, nothing takes the focus.
      if (frame->CurrentFolder() != nullptr)
        target = frame->EditLabel();
      else if (frame->CurrentClip() != nullptr && frame->CurrentClip()->Kind() == model::kBeforeAfterText)
        target = frame->EditBefore();
      else if (frame->CurrentClip() != nullptr)
        target = frame->EditText();
    }
  }
  // A target that is hidden (the editor of another clip kind, for example) is left alone.
  if (target != nullptr && target->isVisible())
    target->setFocus(Qt::ShortcutFocusReason);
}

void TFormVelmora::FocusClipTree() {
  activateWindow();
  QWidget* target = nullptr;
  const TPage& page = FShell->Pages().ActivePage();
  // The Clipboard page has no list, so its editor takes the focus instead.
  if (page.Kind == TPageKind::Clipboard)
    target = FEditClipboard;
  else if (page.Kind == TPageKind::History)
    target = FSheetHistory->List();
  else if (auto sheet = FSheets.find(FPages->ActivePage()); sheet != FSheets.end())
    if (auto* tree = qobject_cast<TFrameTree*>(sheet->second))
      target = tree->Tree();
  if (target != nullptr)
    target->setFocus(Qt::ShortcutFocusReason);
}

void TFormVelmora::ApplyWordWrap(bool wrap) {
  // The clipboard editor is set to -1 to wrap and 0 not to; the loop then covers every sheet, the
  // pages not shown included.
  FEditClipboard->SetWordWrap(wrap ? -1 : 0);
  for (const auto& [tab, sheet] : FSheets) {
    if (auto* history = qobject_cast<TSheetHistory*>(sheet))
      history->Frame()->ApplyWordWrap(wrap);
    else if (auto* tree = qobject_cast<TFrameTree*>(sheet))
      tree->Frame()->ApplyWordWrap(wrap);
  }
}

void TFormVelmora::SetKeptAbove(bool above) {
  // Changed on the native window, which keeps it shown and does not activate it (a widget's flags would
  // recreate the window).
  if (QWindow* window = windowHandle())
    window->setFlag(Qt::WindowStaysOnTopHint, above);
  // The Tower is kept above as the main window is.
  if (QWindow* tower = FTower != nullptr ? FTower->windowHandle() : nullptr)
    tower->setFlag(Qt::WindowStaysOnTopHint, above);
}

// The window leaves the clipboard before it joins again, then says so in the status bar.
void TFormVelmora::RejoinClipboard() {
  LeaveClipboard();
  JoinClipboard();
  FStatusBar->ShowHint(tr("Reconnected to the clipboard").toStdString());
}

}  // namespace velmora::shell::qt
