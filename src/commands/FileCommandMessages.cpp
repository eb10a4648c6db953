/*
 * Builds the settings of each file-command message box: a caption, an icon, a text split into
 * lines and the buttons, each tied to the result it returns. The local Box helper fills the shared
 * parts and resets the buttons, and each Msg function then places its own buttons by index and may
 * add a help context or a button width.
 */
#include "commands/FileCommandMessages.h"

#include "commands/HelpTopics.h"

namespace velmora::commands {

namespace {

using components::MessengerButton;
using components::TMessengerBitmapType;
using components::TMessengerSettings;

constexpr char kCloseCaption[] = "Close Velmora Collection";

TMessengerSettings Box(const std::string& caption, TMessengerBitmapType icon, const std::string& text) {
  TMessengerSettings box;
  box.Caption = caption;
  box.BitmapType = icon;
  box.Lines = components::SplitMessageLines(text);
  // Buttons are reset so each caller starts empty and fills only the slots it uses.
  box.Buttons = {};
  return box;
}

}  // namespace

TMessengerSettings MsgCanClose(const std::string& caption) {
  TMessengerSettings box =
      Box(kCloseCaption, TMessengerBitmapType::Confirmation,
          "The Velmora Collection \"" + caption + "\" has been modified.\nDo you want to save it?");
  box.Buttons[0] = MessengerButton("&Yes: Save", components::mrYes, true);
  box.Buttons[1] = MessengerButton("&No: Don't Save", components::mrNo);
  // The fourth argument is true only on the button that leaves without acting: Cancel Close here,
  // No in MsgDelete, Thanks in MsgTip.
  box.Buttons[2] = MessengerButton("&Cancel Close", components::mrCancel, false, true);
  // Only this box sets a button width.
  box.ButtonWidth = 130;
  return box;
}

TMessengerSettings MsgErrClose(const std::string& caption, const std::string& fileName,
                               const std::string& reason) {
  TMessengerSettings box = Box(kCloseCaption, TMessengerBitmapType::Error,
                               "An error occurred while trying to save the Velmora Collection \"" + caption +
                                   "\" into the file \"" + fileName + "\".\n\n" + reason);
  box.Buttons[0] = MessengerButton("&Retry Save", components::mrRetry, true);
  // Save As answers mrOk, so a caller reads mrOk from this box as Save As, not as a plain
  // acceptance.
  box.Buttons[1] = MessengerButton("&Save As...", components::mrOk);
  box.Buttons[2] = MessengerButton("&Don't Save", components::mrNo);
  box.Buttons[3] = MessengerButton("&Cancel Close", components::mrCancel, false, true);
  return box;
}

TMessengerSettings MsgDelete(const std::string& fileName) {
  TMessengerSettings box =
      Box("Delete Velmora Collection", TMessengerBitmapType::Confirmation,
          fileName.empty() ? "Are you sure you want to permanently delete the current, untitled collection?"
                           : "Are you sure you want to permanently delete the collection " + fileName +
                                 " from your computer?");
  box.Buttons[0] = MessengerButton("&Yes", components::mrYes, true);
  box.Buttons[1] = MessengerButton("&No", components::mrNo, false, true);
  // 10400 is the context the help topic table maps to the delete anchor of collections.html.
  box.HelpContext = 10400;
  return box;
}

TMessengerSettings MsgReopen(const std::string& fileName) {
  TMessengerSettings box = Box("Reopen Velmora Collection", TMessengerBitmapType::Error,
                               fileName + " does not seem exist any longer");
  // Cancel takes the first slot, yet Retry is the one given true as the third argument.
  box.Buttons[0] = MessengerButton("Cancel", components::mrCancel, false, true);
  box.Buttons[1] = MessengerButton("&Retry", components::mrRetry, true);
  return box;
}

TMessengerSettings MsgTip() {
  TMessengerSettings box =
      Box("Tip", TMessengerBitmapType::Information,
          "Velmora automatically saves your collection files, so you do not need to interrupt your work to "
          "save your collection files yourself.  Click the Save button when you want to save a collection "
          "under a new name.");
  box.Buttons[0] = MessengerButton("Thanks", components::mrOk, true, true);
  box.Buttons[1] = MessengerButton("&Help", components::mrNone);
  // Help answers mrNone and is marked with the Help kind; HelpContext below names the auto-save
  // page for it.
  box.Buttons[1].Kind = components::TButtonKind::Help;
  box.HelpContext = kHelpAutoSave;
  return box;
}

TMessengerSettings MsgError(const std::string& text) {
  // Starts from the shared error box and replaces only its lines, keeping its caption and buttons.
  TMessengerSettings box = components::ErrorMessengerSettings();
  box.Lines = components::SplitMessageLines(text);
  return box;
}

TMessengerSettings MsgChangedOnDisk(const std::string& caption, const std::string& fileName, bool closing) {
  TMessengerSettings box =
      Box("Save Velmora Collection", TMessengerBitmapType::Warning,
          "Another program changed the file \"" + fileName +
              "\" since Velmora read or saved it.\n\n"
              "Overwrite it with the Velmora Collection \"" +
              caption +
              "\" as Velmora shows it, save the collection under another name, or leave the file as it is?");
  box.Buttons[0] = MessengerButton("&Overwrite", components::mrYes);
  // Here Save As, not Overwrite, gets true as the third argument.
  box.Buttons[1] = MessengerButton("&Save As...", components::mrOk, true);
  // Outside closing there is no Cancel Close, so Don't Save takes the fourth-argument flag; while
  // closing, Cancel Close holds it instead.
  box.Buttons[2] = MessengerButton("&Don't Save", components::mrNo, false, !closing);
  if (closing)
    box.Buttons[3] = MessengerButton("&Cancel Close", components::mrCancel, false, true);
  return box;
}

}  // namespace velmora::commands
