// The main window's part in Merge Clips and Auto Append: what the active page has selected, the rows that
// go while the merge deletes, the merged clip shown, and the delimiter dialogs.
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>
#include <algorithm>

#include "commands/qt/DMVelmora.h"
#include "commands/qt/FormDelimiter.h"
#include "components/qt/QvPageControl.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

// Looks up the sheet shown on the tab widget's active page; only a tree sheet is returned, so the
// History page, the Clipboard page or a page with no sheet gives nullptr.
TFrameTree* TFormVelmora::ActiveTreeFrame() const {
  auto sheet = FSheets.find(FPages->ActivePage());
  return sheet != FSheets.end() ? qobject_cast<TFrameTree*>(sheet->second) : nullptr;
}

// Collects what the merge commands act on: the page kind, its collection, the clip shown in its
// clip panel and the item of each selected row. On a page that is neither History nor a tree page,
// no view is found and the target carries only its page kind.
commands::TMergeTarget TFormVelmora::MergeTarget() {
  commands::TMergeTarget target;
  target.Page = FShell->Pages().ActivePage().Kind;
  QAbstractItemView* view = nullptr;
  TClipItemModel* model = nullptr;
  if (target.Page == TPageKind::History) {
    target.Collection = &FShell->Collections().History();
    target.Current = FSheetHistory->Frame()->CurrentClip();
    view = FSheetHistory->List();
    model = FSheetHistory->Model();
  } else if (TFrameTree* tree = ActiveTreeFrame()) {
    target.Collection = tree->Collection();
    target.Current = tree->Frame()->CurrentClip();
    view = tree->Tree();
    model = tree->Model();
  }
  if (view == nullptr)
    return target;
  // Each selected row is turned into its item through the page's own model, so view and model must
  // come from the same page.
  for (const QModelIndex& row : view->selectionModel()->selectedRows())
    target.Selected.push_back(model->ItemAt(row));
  return target;
}

// Called for each item as the merge deletes it, so the page can drop its row before the item is
// gone; on History, an item for which AsClip gives null is skipped.
void TFormVelmora::MergeRemoving(const model::TClipItem& item) {
  if (FShell->Pages().ActivePage().Kind == TPageKind::History) {
    if (const model::TClip* clip = item.AsClip())
      FSheetHistory->ClipRemoving(*clip);
  } else if (TFrameTree* tree = ActiveTreeFrame()) {
    tree->ItemRemoving(item);
  }
}

void TFormVelmora::MergeDone(model::TClip& current) {
  // The merged clip is selected alone and shown with its new text, wherever the focus was.
  if (FShell->Pages().ActivePage().Kind == TPageKind::History) {
    // The row is refreshed first so it shows the merged text; ClearAndSelect then leaves it as the
    // only selected row.
    FSheetHistory->Model()->ItemChanged(current);
    const QModelIndex row = FSheetHistory->Model()->IndexOf(&current);
    if (row.isValid()) {
      FSheetHistory->List()->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
      FSheetHistory->List()->scrollTo(row);
    }
    FSheetHistory->Frame()->ShowClip(&current);
  } else if (TFrameTree* tree = ActiveTreeFrame()) {
    tree->Model()->ItemChanged(current);
    tree->SelectNode(&current, false);
    tree->Frame()->ShowClip(&current);
  }
  // The status bar and the queued action update then reflect the new selection.
  UpdateStatusBar();
  FDM->QueueUpdate();
}

// Keeps one dialog per kind, indexed by the enum's value, made on first use as a child of this
// window and reused afterwards.
commands::qt::TFormDelimiter* TFormVelmora::DelimiterForm(commands::TDelimiterDialogKind kind) {
  commands::qt::TFormDelimiter*& form = FDelimiterForms[static_cast<size_t>(kind)];
  if (form == nullptr) {
    form = new commands::qt::TFormDelimiter(kind, &FContext.Hive(), this);
    form->SetRegistryKey(std::string(commands::DelimiterDialogTexts(kind).RegistryKey));
  }
  return form;
}

// Modal: a cancelled dialog gives nullopt, an accepted one the delimiter it holds.
std::optional<std::string> TFormVelmora::AskDelimiter(commands::TDelimiterDialogKind kind) {
  commands::qt::TFormDelimiter* form = DelimiterForm(kind);
  if (form->exec() != QDialog::Accepted)
    return std::nullopt;
  return form->Delimiter();
}

}  // namespace velmora::shell::qt
