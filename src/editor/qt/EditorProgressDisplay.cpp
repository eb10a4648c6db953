// Showing the editor engine's long jobs in a progress dialog.
#include "editor/qt/EditorProgressDisplay.h"

#include <QApplication>
#include <QString>
#include <climits>

#include "editor/EditorProgressJobs.h"
#include "editor/qt/QvEditorBaseView.h"

namespace velmora::editor::qt {

TEditorProgressDisplay::TEditorProgressDisplay(TQvEditorBaseView& view) : FView(view) {
  FView.OnProgressStart = [this](int id, int64_t max, bool canAbort) { Start(id, max, canAbort); };
  FView.OnProgressUpdate = [this](int64_t progress) { return Update(progress); };
  FStopped = QObject::connect(&FView, &TQvEditorBaseView::progressStopped, &FView, [this] { Stop(); });
}

TEditorProgressDisplay::~TEditorProgressDisplay() {
  FView.OnProgressStart = nullptr;
  FView.OnProgressUpdate = nullptr;
  QObject::disconnect(FStopped);
  Stop();
}

void TEditorProgressDisplay::Start(int id, int64_t max, bool canAbort) {
  Stop();
  FFocus = QApplication::focusWidget();
  FScale = max / INT_MAX + 1;
  FDialog = new QProgressDialog(FView.window());
  FDialog->setWindowTitle(QStringLiteral("Velmora"));
  FDialog->setLabelText(QString::fromStdString(ProgressJobCaption(id)));
  FDialog->setWindowModality(Qt::ApplicationModal);
  FDialog->setMinimumDuration(FShowDelay);
  FDialog->setAutoClose(false);
  FDialog->setAutoReset(false);
  if (!canAbort)
    FDialog->setCancelButton(nullptr);
  FDialog->setRange(0, static_cast<int>(max / FScale));
  FDialog->setValue(0);
}

bool TEditorProgressDisplay::Update(int64_t progress) {
  if (!FDialog)
    return true;
  // Shows the dialog once the delay has passed; from then on each update lets Qt paint and take a Cancel.
  FDialog->setValue(static_cast<int>(progress / FScale));
  if (FDialog && FDialog->isVisible()) {
    FShown = true;
    QApplication::processEvents();
  }
  return !FDialog || !FDialog->wasCanceled();
}

void TEditorProgressDisplay::Stop() {
  if (!FDialog)
    return;
  // Reset stops the timer that would show the dialog after the delay: the dialog is only deleted once
  // control is back in the event loop, which may be long after a job ended inside another command.
  const bool shown = FShown;  // Cancel hides the dialog before the job hears of it
  FShown = false;
  FDialog->reset();
  FDialog->hide();
  FDialog->deleteLater();
  FDialog = nullptr;
  // The keyboard goes back where it was before the dialog took it (without a window manager to do it).
  if (shown && FFocus) {
    FFocus->activateWindow();
    FFocus->setFocus();
  }
}

}  // namespace velmora::editor::qt
