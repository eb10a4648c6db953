/*
 * Lays out the ClipHistory page: a flat list of clips in a splitter, beside a TFrameClipHistory
 * panel that shows the current clip. The list's current row drives the panel through ShowCurrent.
 * The Clip* methods keep the rows in step with the collection and move the current row when the
 * shown clip goes. FUpdating holds off ShowCurrent while the model is being reshaped, so the panel
 * is never pointed at a row that is still changing. The list can be lent to another panel's layout
 * and later put back into the splitter.
 */
#include "shell/qt/SheetHistory.h"

#include <QApplication>
#include <QListView>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/ClipNodeTree.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClipHistory.h"

namespace velmora::shell::qt {

namespace {
// The least width in pixels that the list and the panel each keep.
constexpr int kSplitterMinimum = 140;
}  // namespace

TSheetHistory::TSheetHistory(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  FSplitter->setChildrenCollapsible(false);
  layout->addWidget(FSplitter);

  FModel = new TClipItemModel(this);
  FList = new QListView(FSplitter);
  FList->setModel(FModel);
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FList->setUniformItemSizes(true);
  FList->setMinimumWidth(kSplitterMinimum);
  FFrame = new TFrameClipHistory(FSplitter);
  FFrame->setMinimumWidth(kSplitterMinimum);
  // On resize the panel takes the change and the list keeps its width.
  FSplitter->setStretchFactor(0, 0);
  FSplitter->setStretchFactor(1, 1);

  connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this, &TSheetHistory::ShowCurrent);
  connect(FList, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    if (model::TClipItem* item = FModel->ItemAt(index); item != nullptr && item->AsClip() != nullptr)
      emit clipActivated(item->AsClip());
  });
  // A label edited in the panel is redrawn in its row.
  connect(FFrame, &TFrameClipHistory::labelChanged, this, [this] {
    if (FFrame->CurrentClip() != nullptr)
      FModel->ItemChanged(*FFrame->CurrentClip());
  });
  connect(FFrame, &TFrameClipHistory::statusChanged, this, &TSheetHistory::statusChanged);
}

TSheetHistory::~TSheetHistory() = default;

void TSheetHistory::SetCollection(model::TClipFile* collection) {
  FCollection = collection;
  FFrame->SetCollection(collection);
  RebuildHistoryList();
}

void TSheetHistory::RebuildHistoryList() {
  FUpdating = true;
  if (FCollection == nullptr) {
    FModel->Clear();
    FUpdating = false;
    FFrame->ShowClip(nullptr);
    return;
  }
  // RebuildFlat is given the filter, the shown clip and the last found result, and it returns the
  // rows to select again.
  const QModelIndexList rows =
      FModel->RebuildFlat(*FCollection, FFrame->Filter(), FFrame->CurrentClip(), FFrame->FilterFound());
  SelectRebuiltRows(*FList, rows);
  FCollection->SetNeedsRefresh(false);
  FUpdating = false;
  // ShowCurrent runs once, after FUpdating is cleared, instead of for every row the rebuild
  // touched.
  ShowCurrent();
}

void TSheetHistory::ShowCurrent() {
  if (FUpdating)
    return;
  model::TClipItem* item = FModel->ItemAt(FList->currentIndex());
  model::TClip* clip = item != nullptr ? item->AsClip() : nullptr;
  if (clip != FFrame->CurrentClip())
    FFrame->ShowClip(clip);
  emit statusChanged();
}

void TSheetHistory::ClipLinked(model::TClip& clip) {
  const bool wasEmpty = FModel->rowCount() == 0;
  FModel->ItemLinked(clip);
  // The first clip linked into an empty list becomes current, so the panel shows it.
  if (wasEmpty && FModel->rowCount() > 0)
    FList->selectionModel()->setCurrentIndex(FModel->index(0, 0), QItemSelectionModel::ClearAndSelect);
  emit statusChanged();
}

void TSheetHistory::ClipCaptured(model::TClip& clip) {
  ClipLinked(clip);
  const QModelIndex index = FModel->IndexOf(&clip);
  QWidget* focus = QApplication::focusWidget();
  // While the focus is in the panel, a capture leaves the selection alone, so the clip being
  // edited stays shown.
  if (!index.isValid() || (focus != nullptr && FFrame->isAncestorOf(focus)))
    return;
  FList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  FList->scrollTo(index);
}

void TSheetHistory::ClipsTrimmed(const std::vector<uint32_t>& ids) {
  bool shownGone = false;
  FUpdating = true;
  // Compared, never followed: the clips are freed.
  if (const TClipNode* shown = FModel->Nodes().FindNode(FFrame->CurrentClip()); shown != nullptr)
    shownGone = std::find(ids.begin(), ids.end(), shown->ID) != ids.end();
  FModel->ItemsGone(ids);
  FUpdating = false;
  if (shownGone) {
    FFrame->ShowClip(nullptr);
    const int rows = FModel->rowCount();
    // When the shown clip is trimmed, the last row becomes current.
    if (rows > 0)
      FList->selectionModel()->setCurrentIndex(FModel->index(rows - 1, 0),
                                               QItemSelectionModel::ClearAndSelect);
    ShowCurrent();
  }
  emit statusChanged();
}

void TSheetHistory::ClipRemoving(const model::TClip& clip) {
  const QModelIndex index = FModel->IndexOf(&clip);
  // A clip without a row, such as one hidden by the filter, needs no change.
  if (!index.isValid())
    return;
  const bool shown = FFrame->CurrentClip() == &clip;
  const int row = index.row();
  FUpdating = true;
  FModel->ItemRemoving(clip);
  FUpdating = false;
  if (shown) {
    // The entry that took its place, or the last one.
    const int rows = FModel->rowCount();
    if (rows == 0) {
      FFrame->ShowClip(nullptr);
    } else {
      // For example, when row 5 of 6 rows goes, 5 rows are left and min(5, 4) picks row 4, the
      // last one; when row 2 goes, row 2 is now the clip that followed it.
      FList->selectionModel()->setCurrentIndex(FModel->index(std::min(row, rows - 1), 0),
                                               QItemSelectionModel::ClearAndSelect);
      // The view may have moved its current row already while the row went.
      ShowCurrent();
    }
  }
  emit statusChanged();
}

void TSheetHistory::ClipChanged(const model::TClip& clip) {
  FModel->ItemChanged(clip);
  // The panel is reloaded only while the focus is outside it, so an edit in progress is not
  // overwritten.
  if (&clip == FFrame->CurrentClip() && !FFrame->isAncestorOf(focusWidget()))
    FFrame->ShowClip(FFrame->CurrentClip());
}

void TSheetHistory::LendList(QWidget& panel) {
  // Lending needs a layout on the panel and happens only once until the list is taken back;
  // addWidget reparents the list into the panel.
  if (FListLent || panel.layout() == nullptr)
    return;
  panel.layout()->addWidget(FList);
  FList->show();
  FListLent = true;
}

void TSheetHistory::TakeListBack() {
  if (!FListLent)
    return;
  // Index 0 puts the list back on the splitter's left, before the panel.
  FSplitter->insertWidget(0, FList);
  FList->show();
  FListLent = false;
}

int TSheetHistory::ListWidth() const {
  // value(0) gives 0 when the splitter reports no sizes.
  return FSplitter->sizes().value(0);
}

void TSheetHistory::ApplyListWidth(int width) {
  // The list and the panel each keep at least the splitter's minimum.
  const int total = FSplitter->width();
  // For example, with a splitter 600 wide, width 460 is refused because 600 - 140 = 460, while 459
  // gives sizes {459, 141}. While the splitter is still 0 wide, only the minimum is checked, and
  // the panel gets 140.
  if (width < kSplitterMinimum || (total > 0 && width >= total - kSplitterMinimum))
    return;
  FSplitter->setSizes({width, std::max(kSplitterMinimum, total - width)});
}

}  // namespace velmora::shell::qt
