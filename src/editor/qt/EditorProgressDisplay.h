// The progress display of an editor view: the engine's long jobs (laying out a large text, the wrapping
// conversions) shown in a progress dialog whose Cancel button stops them.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <cstdint>

namespace velmora::editor::qt {

class TQvEditorBaseView;

// Answers the view's progress callbacks while it lives (the view must outlive it). The dialog appears
// only when a job lasts longer than the show delay; while it is shown it is application-modal, so
// nothing else can change the text until the job ends, and each update lets Qt paint it and see a click
// on Cancel. A job that cannot be stopped gets no Cancel button.
class TEditorProgressDisplay {
 public:
  explicit TEditorProgressDisplay(TQvEditorBaseView& view);
  ~TEditorProgressDisplay();
  TEditorProgressDisplay(const TEditorProgressDisplay&) = delete;  // the view's callbacks point here
  TEditorProgressDisplay& operator=(const TEditorProgressDisplay&) = delete;

  // How long a job runs before the dialog shows, in milliseconds (500 by default).
  void SetShowDelay(int milliseconds) { FShowDelay = milliseconds; }
  // The dialog of the job running now, or null.
  QProgressDialog* Dialog() const { return FDialog; }

 private:
  void Start(int id, int64_t max, bool canAbort);
  bool Update(int64_t progress);
  void Stop();

  TQvEditorBaseView& FView;
  QPointer<QProgressDialog> FDialog;
  QMetaObject::Connection FStopped;
  bool FShown = false;       // the dialog of the job has been on screen
  QPointer<QWidget> FFocus;  // the widget that had the keyboard when the job started
  int64_t FScale = 1;        // progress is divided by this to fit the dialog's int range
  int FShowDelay = 500;
};

}  // namespace velmora::editor::qt
