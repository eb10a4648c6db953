// The main window's part in the clip and folder commands: it makes them over the pages, the ClipHistory,
// the Recycle Bin and the clipboard, shows the Duplicate and Move menus, answers which page and editor
// they work on, and asks for the text files they read and write.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QTreeView>

#include "commands/ClipCommandSet.h"
#include "commands/qt/DMVelmora.h"
#include "components/qt/QvPageControl.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "shell/qt/ClipPageView.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

using commands::TActionId;

namespace {

const QString kTextFilter = QStringLiteral("Text Files (*.txt);;All Files (*)");

}  // namespace

void TFormVelmora::MakeClipCommands() {
  FClipCommands = std::make_unique<commands::TClipCommandSet>(
      commands::TClipCommandContext{FShell->Pages(), FShell->Collections().History(),
                                    FShell->Collections().RecycleBin(), FContext.Clipboard(), *this});

  // Duplicate and Move open a menu of the open collections, rebuilt each time it opens; the toolbar
  // buttons drop the same menus down.
  auto makeMenu = [this](TActionId id, bool move) {
    auto* menu = new QMenu(this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, move] { FillTargetMenu(menu, move); });
    FDM->Action(id)->setMenu(menu);
    return menu;
  };
  FMenuClipDup = makeMenu(TActionId::ClipDup, false);
  FMenuClipMove = makeMenu(TActionId::ClipMove, true);
  FClipCommands->RegisterWith(
      *FDispatcher, [this](bool move) { (move ? FMenuClipMove : FMenuClipDup)->popup(PopupPoint()); });
}

void TFormVelmora::FillTargetMenu(QMenu* menu, bool move) {
  menu->clear();
  const std::vector<commands::TCollectionTarget> targets =
      move ? FClipCommands->Clips.MoveTargets() : FClipCommands->Clips.DuplicateTargets();
  const QIcon icon = FDM->Action(move ? TActionId::ClipMove : TActionId::ClipDup)->icon();
  for (const commands::TCollectionTarget& target : targets) {
    QAction* item = menu->addAction(target.Enabled ? icon : QIcon(), QString::fromStdString(target.Caption));
    item->setEnabled(target.Enabled);
    const size_t index = target.PageIndex;
    connect(item, &QAction::triggered, this, [this, move, index] {
      try {
        if (move)
          FClipCommands->Clips.MoveInto(index);
        else
          FClipCommands->Clips.DuplicateInto(index);
      } catch (const std::exception& error) {
        ShowMessages({error.what()});
      }
      // The view merges every collection: what was copied or moved shows at its new place.
      if (FShell->Pages().ActivePage().Kind == TPageKind::AllCollections)
        ShowAllCollectionsAnew();
      FDM->QueueUpdate();
    });
  }
}

QPoint TFormVelmora::PopupPoint() const {
  QWidget* list = nullptr;
  const TPage& page = FShell->Pages().ActivePage();
  if (page.Kind == TPageKind::Clipboard)
    return FEditClipboard->mapToGlobal(QPoint(0, 0));
  if (page.Kind == TPageKind::History)
    list = FSheetHistory->List();
  else if (auto sheet = FSheets.find(FPages->ActivePage()); sheet != FSheets.end())
    if (auto* tree = qobject_cast<TFrameTree*>(sheet->second))
      list = tree->Tree();
  return list != nullptr ? list->mapToGlobal(QPoint(list->width(), 0)) : mapToGlobal(QPoint(0, 0));
}

commands::TClipPage* TFormVelmora::ActiveClipPage() {
  const TPage& page = FShell->Pages().ActivePage();
  if (page.Kind == TPageKind::Clipboard)
    return nullptr;
  if (page.Kind == TPageKind::History) {
    FClipPage = std::make_unique<TClipPageView>(page.Kind, FSheetHistory, nullptr);
    return FClipPage.get();
  }
  auto sheet = FSheets.find(FPages->ActivePage());
  auto* tree = sheet != FSheets.end() ? qobject_cast<TFrameTree*>(sheet->second) : nullptr;
  if (tree == nullptr || tree->Collection() == nullptr)
    return nullptr;
  FClipPage = std::make_unique<TClipPageView>(page.Kind, nullptr, tree);
  return FClipPage.get();
}

void TFormVelmora::ShowClipCount() {
  UpdateStatusBar();
}

editor::TQvViewableEditor* TFormVelmora::ActiveEditor() {
  // The focused clip editor of this window, else the active page's text editor (the before text of a
  // before-and-after clip).
  auto* focused = qobject_cast<editor::qt::TQvStringEditorControl*>(QApplication::focusWidget());
  editor::qt::TQvStringEditorControl* control =
      focused != nullptr && isAncestorOf(focused) ? focused : nullptr;
  if (control == nullptr) {
    const TPage& page = FShell->Pages().ActivePage();
    if (page.Kind == TPageKind::Clipboard) {
      control = FEditClipboard;
    } else if (page.Kind == TPageKind::History) {
      control = FSheetHistory->Frame()->EditText();
    } else if (auto sheet = FSheets.find(FPages->ActivePage()); sheet != FSheets.end()) {
      if (auto* tree = qobject_cast<TFrameTree*>(sheet->second)) {
        TFrameClip* frame = tree->Frame();
        const bool beforeAfter =
            frame->CurrentClip() != nullptr && frame->CurrentClip()->Kind() == model::kBeforeAfterText;
        control = beforeAfter ? frame->EditBefore() : frame->EditText();
      }
    }
  }
  return control != nullptr ? control->Engine() : nullptr;
}

std::vector<std::string> TFormVelmora::AskOpenTextFiles(const std::string& title) {
  const QStringList names =
      QFileDialog::getOpenFileNames(this, QString::fromStdString(title), {}, kTextFilter);
  std::vector<std::string> paths;
  for (const QString& name : names)
    paths.push_back(name.toStdString());
  return paths;
}

std::string TFormVelmora::AskSaveTextFile() {
  QFileDialog dialog(this, tr("Save Text"), {}, kTextFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace velmora::shell::qt
