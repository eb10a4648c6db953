// What the shell's decisions ask of the main window and the command layer. The Qt main window implements
// it; tests implement it with a recorder.
#pragma once

#include <string>
#include <vector>

#include "model/ClipFile.h"
#include "shell/ShellState.h"

namespace velmora::shell {

class TShellWindow {
 public:
  virtual ~TShellWindow() = default;

  // Starts receiving clipboard changes (the capture is ready when this is called).
  virtual void JoinClipboard() = 0;
  // Stops receiving them, at the end of the program.
  virtual void LeaveClipboard() = 0;
  // Shows the windows the window mode asks for and brings the program to the front.
  virtual void Restore() = 0;
  // Tells the user these messages, together, once.
  virtual void ShowMessages(const std::vector<std::string>& messages) = 0;
  // Before a collection page goes away: saves the collection or asks the user. Raises EAbort when the user
  // cancels and EVelmoraError when saving failed and the user chose to stop.
  virtual void QueryCloseCollection(model::TClipFile& collection, const std::string& caption) = 0;
  // Which windows are in use now, stored for the next start.
  virtual TWindowMode CurrentWindowMode() const = 0;
  // Stores the window's own state (placement, search history) in the hive; errors are ignored by the
  // caller.
  virtual void SaveWindowState() = 0;
};

}  // namespace velmora::shell
