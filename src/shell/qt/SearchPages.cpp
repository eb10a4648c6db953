/*
 * Answers the search commands about the active page and runs the filter passes on the event loop.
 * The active sheet is asked from the callback each time. Frame and CollectionOf know only
 * TSheetHistory and TFrameTree sheets, so any other sheet is not searchable. A filter text on a
 * collection becomes a TClipFilterPass. RunSlice advances it in time-limited steps, using a
 * zero-interval single-shot timer between steps. FinishPass then stores the result on the frame
 * and rebuilds the list or tree, but only if the same sheet still shows the same collection. A new
 * ApplyPageFilter drops any pass still at work.
 */
#include "shell/qt/SearchPages.h"

#include <QApplication>
#include <QListView>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <chrono>

#include "commands/qt/DMVelmora.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/ClipFilterPass.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SearchRow.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

// Both timers are children of this object and go with it.
TSearchPages::TSearchPages(std::function<QWidget*()> activeSheet, QWidget* window)
    : QObject(window), FActiveSheet(std::move(activeSheet)), FWindow(window) {
  FTimerFilter = new QTimer(this);
  FTimerFilter->setObjectName("TimerFilter");
  // The filter timer repeats; the commands start and stop it and receive its ticks.
  FTimerFilter->setInterval(commands::kFilterTimerIntervalMs);
  connect(FTimerFilter, &QTimer::timeout, this, [this] { FCommands.FilterTimerTick(); });
  FSliceTimer = new QTimer(this);
  FSliceTimer->setSingleShot(true);
  // With interval 0, the single-shot timer fires once the pending events have been handled, so
  // input is processed between slices.
  FSliceTimer->setInterval(0);
  connect(FSliceTimer, &QTimer::timeout, this, &TSearchPages::RunSlice);
}

TSearchPages::~TSearchPages() = default;

void TSearchPages::AddSearchRow(TSearchRow& row, commands::qt::TDMVelmora& dm) {
  // dm is captured by reference and so must outlive the row's connection.
  connect(&row, &TSearchRow::textTyped, this, [this, &dm](const std::string& text) {
    FCommands.SetSearchText(text);
    dm.QueueUpdate();  // the search commands need text in the box
  });
  // dm is the receiver, so this connection ends if dm is destroyed first.
  connect(&row, &TSearchRow::searchRequested, &dm, [&dm] { dm.Run(commands::TActionId::SearchForward); });
  QToolBar* buttons = dm.MakeToolBar(commands::TToolBarId::SearchButtons, &row);
  buttons->setObjectName("SearchButtons");
  row.AddButtons(buttons);
}

TFrameClipHistory* TSearchPages::Frame(QWidget* sheet) const {
  if (auto* history = qobject_cast<TSheetHistory*>(sheet))
    return history->Frame();
  if (auto* tree = qobject_cast<TFrameTree*>(sheet))
    return tree->Frame();
  return nullptr;
}

model::TClipFolder* TSearchPages::CollectionOf(QWidget* sheet) const {
  if (auto* history = qobject_cast<TSheetHistory*>(sheet))
    return history->Collection();
  if (auto* tree = qobject_cast<TFrameTree*>(sheet))
    return tree->Collection();
  return nullptr;
}

bool TSearchPages::SearchablePage() const {
  // A page is searchable only when its sheet is a history sheet or a tree frame.
  return Frame(FActiveSheet()) != nullptr;
}

std::string TSearchPages::SearchBoxText() const {
  TFrameClipHistory* frame = Frame(FActiveSheet());
  return frame != nullptr ? frame->SearchRow()->Text() : std::string();
}

void TSearchPages::ShowSearchBox(const std::string& text, const std::vector<std::string>& history) {
  if (TFrameClipHistory* frame = Frame(FActiveSheet()))
    frame->SearchRow()->Show(text, history);
}

std::string TSearchPages::PageFilter() const {
  TFrameClipHistory* frame = Frame(FActiveSheet());
  return frame != nullptr ? frame->Filter() : std::string();
}

void TSearchPages::ApplyPageFilter(const std::string& text) {
  QWidget* sheet = FActiveSheet();
  TFrameClipHistory* frame = Frame(sheet);
  model::TClipFolder* collection = CollectionOf(sheet);
  // Without a frame the request is ignored, and any pass already at work continues.
  if (frame == nullptr)
    return;
  // A newer filter replaces the one at work.
  FPass.reset();
  // Stopping the timer drops a slice already queued for the discarded pass.
  FSliceTimer->stop();
  // Without a collection, the text is stored without any pass.
  if (text.empty() || collection == nullptr) {
    // What the last pass found stays with the page: while nothing changes, the next filter takes the
    // clips and their folded texts from it instead of walking the collection.
    frame->SetFilter(text, frame->FilterFound());
    Rebuild(sheet);
    return;
  }
  // What the page found last is narrowed when the new text extends it.
  std::shared_ptr<const TClipFilterResult> previous = frame->FilterFound();
  FPass = std::make_unique<TClipFilterPass>(*collection, text, std::move(previous));
  // FPassSheet is a QPointer, so it reads null if the sheet is deleted before the pass ends.
  FPassSheet = sheet;
  FPassRootID = collection->ID();
  // The first slice runs at once, so a small collection may be filtered before this call returns.
  RunSlice();
}

void TSearchPages::RunSlice() {
  if (FPass == nullptr)
    return;
  // Step returns false when the deadline kFilterSliceTime from now passes before the walk is done;
  // the timer then queues the next slice.
  if (!FPass->Step(std::chrono::steady_clock::now() + kFilterSliceTime)) {
    FSliceTimer->start();
    return;
  }
  FinishPass();
}

void TSearchPages::FinishPass() {
  // FPass is emptied first, so Filtering() is false and the pass is freed on return, even when its
  // result is dropped.
  std::unique_ptr<TClipFilterPass> pass = std::move(FPass);
  QWidget* sheet = FPassSheet;
  TFrameClipHistory* frame = Frame(sheet);
  model::TClipFolder* collection = CollectionOf(sheet);
  // The page may have been closed, or shown another collection meanwhile.
  if (frame == nullptr || collection == nullptr || collection->ID() != FPassRootID ||
      model::FindItemByID(FPassRootID) != collection)
    return;
  frame->SetFilter(pass->Text(), pass->Result());
  Rebuild(sheet);
  // A rebuilt list may be empty, and the focus may have been in one of its rows.
  EnsureFocus();
}

void TSearchPages::Rebuild(QWidget* sheet) {
  if (auto* history = qobject_cast<TSheetHistory*>(sheet))
    history->RebuildHistoryList();
  else if (auto* tree = qobject_cast<TFrameTree*>(sheet))
    tree->RebuildTree();
  // The signal is emitted even when the sheet is neither kind.
  emit filterApplied();
}

model::TClipFolder* TSearchPages::PageCollection() {
  return CollectionOf(FActiveSheet());
}

std::shared_ptr<const model::TFoldedArena> TSearchPages::PageFoldedTexts() const {
  const TFrameClipHistory* frame = Frame(FActiveSheet());
  // The folded texts come only from the last filter result, so this is null until a filter has run
  // on the page.
  if (frame == nullptr || frame->FilterFound() == nullptr)
    return nullptr;
  return frame->FilterFound()->Arena();
}

model::TClipItem* TSearchPages::PageCurrentItem() {
  QWidget* sheet = FActiveSheet();
  if (auto* history = qobject_cast<TSheetHistory*>(sheet))
    return history->Frame()->CurrentClip();
  if (auto* tree = qobject_cast<TFrameTree*>(sheet)) {
    // On a tree page with no clip current, the current folder is returned instead.
    if (tree->Frame()->CurrentClip() != nullptr)
      return tree->Frame()->CurrentClip();
    return tree->Frame()->CurrentFolder();
  }
  return nullptr;
}

void TSearchPages::ShowFoundClip(model::TClip& clip) {
  QWidget* sheet = FActiveSheet();
  if (auto* history = qobject_cast<TSheetHistory*>(sheet)) {
    const QModelIndex index = history->Model()->IndexOf(&clip);
    // A clip hidden by the page's filter has no row, and then the selection is left as it is.
    if (!index.isValid())
      return;
    history->List()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    history->List()->scrollTo(index);
  } else if (auto* tree = qobject_cast<TFrameTree*>(sheet)) {
    tree->SelectNode(&clip, false);
  }
}

void TSearchPages::StartFilterTimer() {
  FTimerFilter->start();
}

void TSearchPages::StopFilterTimer() {
  FTimerFilter->stop();
}

void TSearchPages::EnsureFocus() {
  QWidget* focus = QApplication::focusWidget();
  // The focus is left alone while it is anywhere inside the main window.
  if (focus != nullptr && FWindow->isAncestorOf(focus))
    return;
  QWidget* sheet = FActiveSheet();
  TFrameClipHistory* frame = Frame(sheet);
  if (frame == nullptr)
    return;
  const QAbstractItemModel* rows = nullptr;
  if (auto* history = qobject_cast<TSheetHistory*>(sheet))
    rows = history->Model();
  else if (auto* tree = qobject_cast<TFrameTree*>(sheet))
    rows = tree->Model();
  // A list left without rows cannot hold the focus: the clip panel takes it.
  if (rows != nullptr && rows->rowCount() == 0)
    frame->setFocus(Qt::OtherFocusReason);
}

}  // namespace velmora::shell::qt
