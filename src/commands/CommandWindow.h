// What the window commands ask of the main window. The Qt main window implements it; tests implement it
// with a recorder.
#pragma once

#include <string>
#include <vector>

namespace velmora::editor {
class TQvViewableEditor;
}

namespace velmora::commands {

class TClipPage;

class TCommandWindow {
 public:
  virtual ~TCommandWindow() = default;

  // Shows or hides the main window; showing returns a minimised window to its normal state.
  virtual void ShowMainWindow(bool show) = 0;
  // Brings the shown main window to the front of the other programs' windows.
  virtual void BringMainWindowToFront() = 0;
  // A modal dialog or message box of the program is open: the program does not take the foreground.
  virtual bool ModalShowing() const = 0;
  // Puts the keyboard focus into the active page's editor (or a folder's name box), unless a text editor
  // has it already.
  virtual void FocusEditor() = 0;
  // Puts the keyboard focus into the active page's list or tree (the Clipboard page: its editor).
  virtual void FocusClipTree() = 0;
  // Every clip editor of every page takes the word wrap preference again.
  virtual void ApplyWordWrap(bool wrap) = 0;
  // Keeps the main window above the other windows without activating it, or lets it be a normal window.
  virtual void SetKeptAbove(bool above) = 0;
  // Joins the clipboard again so that copies are captured into the ClipHistory.
  virtual void RejoinClipboard() = 0;
  // Ends the program after storing everything; the program keeps running when the user cancels or a
  // save fails.
  virtual void ShutDown() = 0;

  // The active page when it shows clips (ClipHistory and tree pages); null on the Clipboard page.
  virtual TClipPage* ActiveClipPage() = 0;
  // The status bar shows the active page's clip count again.
  virtual void ShowClipCount() = 0;
  // The editor the text commands work on: the focused clip editor, else the active page's text editor;
  // null when the page has none.
  virtual editor::TQvViewableEditor* ActiveEditor() = 0;
  // Asks for text files to read; Title names the command. Empty when the user cancels.
  virtual std::vector<std::string> AskOpenTextFiles(const std::string& title) = 0;
  // Asks for the file to save a text in (the user confirmed replacing an existing one); empty when the
  // user cancels.
  virtual std::string AskSaveTextFile() = 0;
};

}  // namespace velmora::commands
