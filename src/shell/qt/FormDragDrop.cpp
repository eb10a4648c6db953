/*
 * Carries the main window's drag and drop of clips. A drag out of a list or tree runs StartDrag,
 * BeginDrag, QDrag::exec and EndDrag. BeginDrag packs the selected items and records the source
 * view and ids in FDrag. EndDrag removes the items from the source only after a move onto another
 * page of this program. A drop on a view or on the page control first asks ActionFor, then reads
 * the data with DroppedItems and hands it to the clip drop commands. Hovering over the page
 * control drives a single-shot timer that switches tabs when TPageDragHover says so.
 */
#include "shell/qt/FormDragDrop.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <chrono>

#include "commands/ClipCommandSet.h"
#include "commands/ClipDrop.h"
#include "commands/DragData.h"
#include "commands/qt/DMVelmora.h"
#include "components/qt/QvPageControl.h"
#include "editor/QvViewableEditor.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/ClipFile.h"
#include "model/Errors.h"
#include "platform/ClipboardFormats.h"
#include "shell/VelmoraShell.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/ClipPageView.h"
#include "shell/qt/ClipViewDragDrop.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

using commands::TDropAction;

namespace {

// A steady clock, so hover waits are not thrown off when the wall clock is changed.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The view need not be null-terminated, so its size is passed explicitly.
QString FormatName(std::string_view format) {
  return QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
}

// None, and any value not listed, becomes IgnoreAction.
Qt::DropAction ToQt(TDropAction action) {
  switch (action) {
    case TDropAction::Copy:
      return Qt::CopyAction;
    case TDropAction::Move:
      return Qt::MoveAction;
    case TDropAction::Link:
      return Qt::LinkAction;
    case TDropAction::None:
      break;
  }
  return Qt::IgnoreAction;
}

TDropAction FromQt(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction:
      return TDropAction::Copy;
    case Qt::MoveAction:
      return TDropAction::Move;
    case Qt::LinkAction:
      return TDropAction::Link;
    default:
      return TDropAction::None;
  }
}

// Collection files are the window's to open; a drag of them is not taken as clips.
bool OnlyCollectionFiles(const QMimeData* data) {
  // An empty list, from no URLs or from any non-local URL, means the drag is not only collection
  // files.
  const std::vector<std::string> files = DroppedFiles(data);
  return !files.empty() && AcceptsDroppedFiles(files);
}

// The drag offers something a list, a tree or the Clipboard page can take.
bool OffersClips(const QMimeData* data) {
  // A drag of nothing but collection files is refused here so that it can reach the window and be
  // opened.
  if (data == nullptr || OnlyCollectionFiles(data))
    return false;
  // Any one of these formats is enough; failing all of them, plain text or URLs still count as
  // clips.
  for (std::string_view format : {platform::kCollectionFormat, platform::kClipFormat,
                                  platform::kColumnSelectionFormat, platform::kBinaryTextFormat})
    if (data->hasFormat(FormatName(format)))
      return true;
  return data->hasText() || data->hasUrls();
}

}  // namespace

// One non-local URL empties the whole result: two local files and one web link give no files at
// all.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr || !data->hasUrls())
    return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile())
      return {};
    files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

void AcceptCollectionFilesDrag(QDragEnterEvent& event) {
  // Only a drag that offers copy or link is accepted; a move-only drag of collection files is
  // refused.
  if (AcceptsDroppedFiles(DroppedFiles(event.mimeData())) &&
      (event.possibleActions() & (Qt::CopyAction | Qt::LinkAction)) != 0)
    event.acceptProposedAction();
}

std::vector<std::string> TakeCollectionFilesDrop(QDropEvent& event) {
  std::vector<std::string> files = DroppedFiles(event.mimeData());
  if (!AcceptsDroppedFiles(files))
    return {};
  event.acceptProposedAction();
  return files;
}

// Parented to the form so the form deletes it; the page control is watched through eventFilter and
// must accept drops itself.
TFormDragDrop::TFormDragDrop(TFormVelmora& form) : QObject(&form), FForm(form), FPages(form.FPages) {
  FHoverTimer = new QTimer(this);
  // Single shot: each tick reschedules itself through ScheduleHover.
  FHoverTimer->setSingleShot(true);
  connect(FHoverTimer, &QTimer::timeout, this, &TFormDragDrop::HoverTick);
  FPages->setAcceptDrops(true);
  FPages->installEventFilter(this);
}

void TFormDragDrop::AddSheet(QWidget* sheet) {
  QAbstractItemView* view = nullptr;
  // Only the ClipHistory sheet and tree frames have a view; any other sheet gets no drag and drop.
  if (auto* history = qobject_cast<TSheetHistory*>(sheet))
    view = history->List();
  else if (auto* tree = qobject_cast<TFrameTree*>(sheet))
    view = tree->Tree();
  if (view == nullptr)
    return;
  TClipViewDragDrop::THooks hooks;
  hooks.StartDrag = [this, view] { StartDrag(view); };
  hooks.DropAction = [this, view](const QDropEvent& event) { return ActionFor(KindOfView(view), event); };
  hooks.Drop = [this, view](QDropEvent& event) { return DropOnView(view, event, true); };
  // Not kept here; it hangs on the view.
  new TClipViewDragDrop(view, std::move(hooks));
}

TPageKind TFormDragDrop::KindOfView(QAbstractItemView* view) const {
  // Each fixed sheet may not exist, hence the null checks; any view that is none of the three is a
  // collection tree.
  if (FForm.FSheetHistory != nullptr && view == FForm.FSheetHistory->List())
    return TPageKind::History;
  if (FForm.FFrameAll != nullptr && view == FForm.FFrameAll->Tree())
    return TPageKind::AllCollections;
  if (FForm.FFrameRecycle != nullptr && view == FForm.FFrameRecycle->Tree())
    return TPageKind::RecycleBin;
  return TPageKind::Collection;
}

std::unique_ptr<TClipPageView> TFormDragDrop::PageOfView(QAbstractItemView* view) const {
  const TPageKind kind = KindOfView(view);
  if (kind == TPageKind::History)
    return std::make_unique<TClipPageView>(kind, FForm.FSheetHistory, nullptr);
  // Trees are found by searching the form's sheets; a matching tree that holds no collection gives
  // null, as does a view found nowhere.
  for (const auto& [tab, sheet] : FForm.FSheets)
    if (auto* tree = qobject_cast<TFrameTree*>(sheet); tree != nullptr && tree->Tree() == view)
      return tree->Collection() != nullptr ? std::make_unique<TClipPageView>(kind, nullptr, tree) : nullptr;
  return nullptr;
}

QAbstractItemView* TFormDragDrop::ActiveView() const {
  const TPage& page = FForm.FShell->Pages().ActivePage();
  if (page.Kind == TPageKind::History)
    return FForm.FSheetHistory->List();
  // The sheet is looked up by the page control's active page; a sheet that is not a tree, such as
  // the Clipboard page, gives null.
  if (auto sheet = FForm.FSheets.find(FForm.FPages->ActivePage()); sheet != FForm.FSheets.end())
    if (auto* tree = qobject_cast<TFrameTree*>(sheet->second))
      return tree->Tree();
  return nullptr;
}

QMimeData* TFormDragDrop::BeginDrag(QAbstractItemView* view) {
  const std::unique_ptr<TClipPageView> page = PageOfView(view);
  if (!page)
    return nullptr;
  const std::vector<model::TClipItem*> items = page->SelectedItems();
  if (items.empty())
    return nullptr;
  auto* data = new QMimeData;
  // The text block goes through setText so other applications see plain text; every other block is
  // set under its own format name.
  for (const commands::TDragBlock& block : commands::MakeDragBlocks(items)) {
    const QByteArray bytes(block.Bytes.data(), static_cast<qsizetype>(block.Bytes.size()));
    if (block.Format == platform::kTextFormat)
      data->setText(QString::fromUtf8(bytes));
    else
      data->setData(FormatName(block.Format), bytes);
  }
  // Records the drag under way; EndDrag clears it again.
  FDrag = {view, commands::DraggedIds(items), false};
  return data;
}

void TFormDragDrop::StartDrag(QAbstractItemView* view) {
  QMimeData* data = BeginDrag(view);
  if (data == nullptr)
    return;
  auto* drag = new QDrag(view);
  drag->setMimeData(data);
  // The All Collections view only lends copies: its folders stand for folders of several collections.
  const Qt::DropActions allowed =
      KindOfView(view) == TPageKind::AllCollections ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction;
  // Other applications are offered a copy; the program's own lists and trees move unless Ctrl is held.
  const Qt::DropAction result = drag->exec(allowed, Qt::CopyAction);
  // Deleted later rather than at once, through the event loop, after exec has returned.
  drag->deleteLater();
  EndDrag(result);
}

void TFormDragDrop::EndDrag(Qt::DropAction result) {
  // FDrag is moved out and cleared first, so a later drop no longer sees a drag of this object
  // under way.
  TDrag drag = std::move(FDrag);
  FDrag = {};
  // All four conditions are needed. A move onto the same view never sets DroppedOnOtherPage, so
  // nothing is removed here. A source view destroyed during the drag leaves its QPointer null.
  if (result != Qt::MoveAction || !drag.DroppedOnOtherPage || drag.View.isNull() || !FForm.FClipCommands)
    return;
  if (const std::unique_ptr<TClipPageView> page = PageOfView(drag.View)) {
    if (commands::RemoveMovedItems(FForm.FClipCommands->Context, *page, drag.Ids))
      ShowChange();
  }
}

Qt::DropAction TFormDragDrop::ActionFor(TPageKind kind, const QDropEvent& event) const {
  if (!FForm.FClipCommands || !OffersClips(event.mimeData()))
    return Qt::IgnoreAction;
  // From the program when this object has a drag under way, or when Qt reports a source widget,
  // which it does only for drags from this application.
  const bool fromProgram = !FDrag.View.isNull() || event.source() != nullptr;
  if (kind == TPageKind::Clipboard)
    // Text dropped into the editor is a copy: the dragged clips stay where they are.
    return fromProgram ? Qt::CopyAction : event.proposedAction();
  // The possible actions become three flags; with the Ctrl state and the proposed action,
  // ClipDropAction chooses, and its None comes back as IgnoreAction.
  const Qt::DropActions possible = event.possibleActions();
  const commands::TOfferedActions offered{(possible & Qt::CopyAction) != 0, (possible & Qt::MoveAction) != 0,
                                          (possible & Qt::LinkAction) != 0};
  return ToQt(commands::ClipDropAction(commands::PageTakesDrops(kind), fromProgram,
                                       (event.modifiers() & Qt::ControlModifier) != 0, offered,
                                       FromQt(event.proposedAction())));
}

std::unique_ptr<model::TClipFile> TFormDragDrop::DroppedItems(const QMimeData* data) {
  // Local files win over every other format. Refused files are reported in one message, and a read
  // that yields no children gives null.
  if (const std::vector<std::string> files = DroppedFiles(data); !files.empty()) {
    std::string refused;
    std::unique_ptr<model::TClipFile> clips = commands::ReadDroppedFiles(files, refused);
    if (!refused.empty())
      FForm.ShowMessages({refused});
    return clips->FirstChild() != nullptr ? std::move(clips) : nullptr;
  }
  // Otherwise ReadDroppedItems asks for formats one by one; a format the drag lacks answers
  // nullopt.
  return commands::ReadDroppedItems([data](std::string_view format) -> std::optional<std::string> {
    if (format == platform::kTextFormat) {
      // A link dragged from a browser may come without text: the address is the text.
      QString text = data->hasText() ? data->text() : QString();
      if (text.isEmpty() && data->hasUrls() && !data->urls().isEmpty())
        text = data->urls().front().toString();
      if (text.isEmpty())
        return std::nullopt;
      return text.toStdString();
    }
    if (!data->hasFormat(FormatName(format)))
      return std::nullopt;
    // The raw bytes of the format, unconverted.
    return data->data(FormatName(format)).toStdString();
  });
}

bool TFormDragDrop::DropOnView(QAbstractItemView* view, QDropEvent& event, bool atPoint) {
  std::unique_ptr<TClipPageView> page = PageOfView(view);
  if (!page || !FForm.FClipCommands)
    return false;
  commands::TClipDrop drop;
  drop.AtPoint = atPoint;
  if (atPoint)
    drop.Target =
        static_cast<TClipItemModel*>(view->model())->ItemAt(view->indexAt(event.position().toPoint()));
  // A drop back onto the view the drag came from reads no data unless Ctrl asks for a copy;
  // DropClips then gets no Items.
  drop.FromThisPage = !FDrag.View.isNull() && FDrag.View == view;
  drop.Copy = (event.modifiers() & Qt::ControlModifier) != 0;
  if (!drop.FromThisPage || drop.Copy) {
    try {
      drop.Items = DroppedItems(event.mimeData());
    } catch (const EVelmoraError& error) {
      FForm.ShowMessages({error.what()});
      return false;
    }
    if (!drop.Items)
      return false;
  }
  const bool changed = commands::DropClips(FForm.FClipCommands->Context, *page, std::move(drop));
  page.reset();  // a list emptied for many rows is built again now
  if (!changed)
    return false;
  // Tells EndDrag that a move should take the items out of the source page.
  if (!FDrag.View.isNull() && FDrag.View != view)
    FDrag.DroppedOnOtherPage = true;
  ShowChange();
  return true;
}

// Dropped clips become text for the editor: each item's before and after texts joined; an empty
// result refuses the drop.
bool TFormDragDrop::DropOnClipboardPage(QDropEvent& event) {
  std::unique_ptr<model::TClipFile> items;
  try {
    items = DroppedItems(event.mimeData());
  } catch (const EVelmoraError& error) {
    FForm.ShowMessages({error.what()});
    return false;
  }
  editor::TQvViewableEditor* engine = FForm.FEditClipboard->Engine();
  if (!items || engine == nullptr)
    return false;
  const commands::TBeforeAfter texts = commands::BeforeAfterOf(*items);
  const std::string text = texts.Before + texts.After;
  if (text.empty())
    return false;
  // One undo step: the editor's text is replaced by the dropped text.
  engine->SelectAll();
  engine->InsertText(text);
  FForm.FEditClipboard->setFocus(Qt::OtherFocusReason);
  return true;
}

// Runs after every drop that changed something: status bar, history file and a queued action
// update.
void TFormDragDrop::ShowChange() {
  FForm.UpdateStatusBar();
  FForm.KeepHistoryFileInStep();
  if (FForm.FDM != nullptr)
    FForm.FDM->QueueUpdate();
}

bool TFormDragDrop::eventFilter(QObject* watched, QEvent* event) {
  // Only drag events reach the window: the control also sends events while the window is destroyed.
  if (watched != FPages)
    return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return PagesDragEvent(event);
    default:
      return false;
  }
}

bool TFormDragDrop::PagesDragEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Only DragEnter is checked for clips; later moves of an accepted drag skip the check.
      if (event->type() == QEvent::DragEnter && !OffersClips(drag->mimeData())) {
        drag->ignore();  // collection files go on to the window
        return true;
      }
      // The point and time go to FHover, which decides whether the tab under the pointer should
      // become active.
      FHoverPoint = drag->position().toPoint();
      FHover.Move(FHoverPoint.x(), FHoverPoint.y(), NowMs());
      ScheduleHover();
      const Qt::DropAction action = ActionFor(FForm.FShell->Pages().ActivePage().Kind, *drag);
      // The drag stays with the control even where it cannot drop, so that hovering switches pages.
      drag->accept();
      drag->setDropAction(action);
      if (action == Qt::IgnoreAction)
        drag->ignore();
      return true;
    }
    case QEvent::DragLeave:
      // Returns false so the page control still gets the leave event.
      FHover.Leave();
      FHoverTimer->stop();
      return false;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      FHover.Leave();
      FHoverTimer->stop();
      // The drop goes to the active page as a whole; DropOnView is called with atPoint false.
      const TPageKind kind = FForm.FShell->Pages().ActivePage().Kind;
      const Qt::DropAction action = ActionFor(kind, *drop);
      bool taken = false;
      if (action != Qt::IgnoreAction) {
        drop->setDropAction(action);
        if (kind == TPageKind::Clipboard)
          taken = DropOnClipboardPage(*drop);
        else if (QAbstractItemView* view = ActiveView())
          taken = DropOnView(view, *drop, false);
      }
      // Accepted only when something was taken; otherwise the source's exec gets IgnoreAction and
      // EndDrag removes nothing.
      if (taken)
        drop->accept();
      else
        drop->ignore();
      return true;
    }
    default:
      return false;
  }
}

void TFormDragDrop::ScheduleHover() {
  // A negative wait means no switch is pending, so the timer stops; otherwise it fires after that
  // many milliseconds.
  const int64_t wait = FHover.Wait(NowMs(), FForm.FPages->TabAt(FHoverPoint), FForm.FPages->ActiveIndex());
  if (wait < 0)
    FHoverTimer->stop();
  else
    FHoverTimer->start(static_cast<int>(wait));
}

void TFormDragDrop::HoverTick() {
  components::qt::TQvPageControl* pages = FForm.FPages;
  // Due gives the tab to switch to, or a negative number for none; the timer is scheduled again
  // after every tick, so hovering on another tab keeps switching.
  const int index = FHover.Due(NowMs(), pages->TabAt(FHoverPoint), pages->ActiveIndex(), pages->PageCount(),
                               pages->width());
  if (index >= 0)
    pages->SetActiveIndex(index);
  ScheduleHover();
}

}  // namespace velmora::shell::qt
