// The main window's drag and drop of clips: dragging the selected clips out of the ClipHistory list and
// the trees, dropping clips, text and files onto them, and dropping onto the page control, whose tabs
// switch while a drag hovers over them. What a drop does is decided by the clip drop commands; this object
// reads the drag's data, forwards, and shows the result.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "shell/PageDragHover.h"
#include "shell/PageList.h"

class QAbstractItemView;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QTimer;

namespace velmora::model {
class TClipFile;
}

namespace velmora::shell::qt {

class TClipPageView;
class TFormVelmora;

// The local files of a drop; empty when anything else is dropped.
std::vector<std::string> DroppedFiles(const QMimeData* data);
// A window takes a drag of collection files (every one ".vmc", copied or linked) and nothing else.
void AcceptCollectionFilesDrag(QDragEnterEvent& event);
// The collection files of a drop, which is then taken; empty when the drop is refused.
std::vector<std::string> TakeCollectionFilesDrop(QDropEvent& event);

class TFormDragDrop : public QObject {
  Q_OBJECT

 public:
  // Watches the page control of Form; owned by Form.
  explicit TFormDragDrop(TFormVelmora& form);

  // A page's sheet was made: its list or tree takes part in drag and drop.
  void AddSheet(QWidget* sheet);

  // The data of a drag of View's selected items, recorded as the drag under way; null when nothing is
  // selected. The drag loop runs between this and EndDrag.
  QMimeData* BeginDrag(QAbstractItemView* view);
  // The drag ended with Result: after a move into another page of this program the dragged items leave
  // their page.
  void EndDrag(Qt::DropAction result);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TDrag {
    QPointer<QAbstractItemView> View;
    std::vector<uint32_t> Ids;
    bool DroppedOnOtherPage = false;
  };

  void StartDrag(QAbstractItemView* view);
  // The page that View shows, as the clip commands see it; null when it shows no collection.
  std::unique_ptr<TClipPageView> PageOfView(QAbstractItemView* view) const;
  TPageKind KindOfView(QAbstractItemView* view) const;
  // The list or tree of the active page; null on the Clipboard page.
  QAbstractItemView* ActiveView() const;
  Qt::DropAction ActionFor(TPageKind kind, const QDropEvent& event) const;
  // A drop onto View; at no point when it came through the page control.
  bool DropOnView(QAbstractItemView* view, QDropEvent& event, bool atPoint);
  bool DropOnClipboardPage(QDropEvent& event);
  // What a drop carries as clips; null when nothing can be taken. Unreadable files are reported.
  std::unique_ptr<model::TClipFile> DroppedItems(const QMimeData* data);
  void ShowChange();
  bool PagesDragEvent(QEvent* event);
  void HoverTick();
  void ScheduleHover();

  TFormVelmora& FForm;
  QWidget* FPages;  // the page control, watched for drags
  TDrag FDrag;
  TPageDragHover FHover;
  QPoint FHoverPoint;
  QTimer* FHoverTimer = nullptr;
};

}  // namespace velmora::shell::qt
