// The ClipHistory page's sheet: the list of captured clips on the left, the clip panel on the right. The
// list is a view of TClipItemModel in flat mode: a capture inserts one row, trimming removes rows, and the
// clip the user is reading or editing stays shown.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class QListView;
class QSplitter;

namespace velmora::model {
class TClip;
class TClipFile;
class TClipItem;
}  // namespace velmora::model

namespace velmora::shell::qt {

class TClipItemModel;
class TFrameClipHistory;

class TSheetHistory : public QWidget {
  Q_OBJECT

 public:
  explicit TSheetHistory(QWidget* parent = nullptr);
  ~TSheetHistory() override;

  // The ClipHistory collection; not owned.
  void SetCollection(model::TClipFile* collection);
  model::TClipFile* Collection() const { return FCollection; }

  QListView* List() const { return FList; }
  TClipItemModel* Model() const { return FModel; }
  TFrameClipHistory* Frame() const { return FFrame; }

  // Refills the list by the frame's filter, keeping the shown clip and the marked clips selected.
  void RebuildHistoryList();
  // A clip was linked into the ClipHistory (captured, pasted, dropped): its row appears. When the list
  // was empty it becomes the shown clip.
  void ClipLinked(model::TClip& clip);
  // A clip is about to leave the ClipHistory (trimmed, deleted): its row goes; when it was shown, the
  // entry that takes its place is shown instead.
  void ClipRemoving(const model::TClip& clip);
  // A capture put Clip first: its row appears and it is shown and selected alone, unless the user is
  // working in the clip panel, whose clip then stays.
  void ClipCaptured(model::TClip& clip);
  // Clips trimmed from the end by a capture, already freed: their rows go, and when the shown clip was one
  // of them the last entry is shown.
  void ClipsTrimmed(const std::vector<uint32_t>& ids);
  void ClipChanged(const model::TClip& clip);

  // Lends the list to another window's panel (the Tower), whose layout takes it; the sheet then shows the
  // clip panel alone. The list keeps its rows and its selection, and takes them back with it.
  void LendList(QWidget& panel);
  void TakeListBack();
  bool ListLent() const { return FListLent; }

  // The list's width, kept in the settings as TreeWidth.
  int ListWidth() const;
  void ApplyListWidth(int width);

 signals:
  void clipActivated(model::TClip* clip);
  void statusChanged();

 private:
  void ShowCurrent();

  model::TClipFile* FCollection = nullptr;
  bool FUpdating = false;
  bool FListLent = false;
  QSplitter* FSplitter = nullptr;
  QListView* FList = nullptr;
  TClipItemModel* FModel = nullptr;
  TFrameClipHistory* FFrame = nullptr;
};

}  // namespace velmora::shell::qt
