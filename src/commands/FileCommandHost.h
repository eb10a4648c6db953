// What the collection file commands ask of the window they run in: bringing it to the front, the file
// dialogs, the message boxes and a way to tell the user of a problem found while nobody was asked. The Qt
// layer implements it with the desktop's file dialogs and the program's message boxes; tests answer from a
// script.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "components/MessengerSettings.h"
#include "model/ClipFile.h"

namespace velmora::commands {

// The two save dialogs: "Save Velmora Collection" and "Rename or Move an Velmora Collection".
enum class TSaveDialogKind { Save, Rename };

class TFileCommandHost {
 public:
  virtual ~TFileCommandHost() = default;

  // Shows the program's windows and brings them to the front, so that a new page or a question is seen.
  virtual void Restore() = 0;
  // The open dialog (several files may be chosen); none when the user cancelled.
  virtual std::vector<std::string> AskOpenFiles() = 0;
  // A save dialog starting in the folder of InitialPath with its file name filled in (InitialPath empty:
  // no name); nullopt when the user cancelled. The dialog asks before a file is overwritten.
  virtual std::optional<std::string> AskSaveName(TSaveDialogKind kind, const std::string& initialPath) = 0;
  // Shows a message box and returns the result of the button the user chose.
  virtual int ShowMessage(const components::TMessengerSettings& box) = 0;
  // Tells the user of a problem met without asking (an automatic save that failed), without stopping
  // what the user is doing.
  virtual void ShowNotice(const std::string& message) = 0;
  // The user is at the program now, so a question may be asked (no other question is open).
  virtual bool UserPresent() const = 0;
  // The All Collections view while its page is shown; nullptr otherwise.
  virtual model::TClipFile* AllCollectionsView() = 0;
};

}  // namespace velmora::commands
