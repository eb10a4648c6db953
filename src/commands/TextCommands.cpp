/*
 * Implements the clip-text commands: each action id is bound to a method that asks the window for
 * the active editor anew on every call and does nothing when there is none. Duplicate and Move
 * pass the selected text to NewClipFromText, which makes a new clip whose kind depends on the
 * editor's type. Cut and Copy keep a clipboard opening alive while the editor writes and add the
 * ignore marker only when that write succeeded. Insert Text File puts the sorted files in under
 * one undo group and selects what went in; Save writes the selection, or all the data, through an
 * atomic file write.
 */
#include "commands/TextCommands.h"

#include "commands/TextConvertUndo.h"

#include "commands/ClipTransferCommands.h"
#include "editor/EditorUndoGroupScope.h"
#include "editor/QvEditorData.h"
#include "editor/QvEditorText.h"
#include "model/AtomicFile.h"
#include "model/Clip.h"

namespace velmora::commands {

void TTextCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::TextDup, [this] { DuplicateText(); });
  dispatcher.Register(TActionId::TextMove, [this] { MoveText(); });
  dispatcher.Register(TActionId::TextCut, [this] { CutText(); });
  dispatcher.Register(TActionId::TextCopy, [this] { CopyText(); });
  dispatcher.Register(TActionId::TextPaste, [this] { PasteText(); });
  // The file dialog comes before any editor check, and a cancelled dialog returns no paths;
  // InsertTextFiles checks the editor again itself.
  dispatcher.Register(TActionId::TextOpen, [this] {
    std::vector<std::string> paths = FContext.Window.AskOpenTextFiles(kTextOpenTitle);
    if (!paths.empty())
      InsertTextFiles(std::move(paths));
  });
  dispatcher.Register(TActionId::TextSave, [this] {
    editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor();
    // With no editor, no data or zero bytes, no save dialog is shown at all.
    if (editor == nullptr || editor->Data() == nullptr || editor->Data()->Size() == 0)
      return;
    const std::string path = FContext.Window.AskSaveTextFile();
    if (!path.empty())
      SaveText(path);
  });
}

void TTextCommands::NewClipFromText(editor::TQvViewableEditor& editor, std::string text) {
  // The hex view shows bytes: its text becomes a binary clip.
  const bool hex = dynamic_cast<editor::TQvEditorText*>(&editor) == nullptr;
  AddNewClip(FContext, std::make_unique<model::TClip>(hex ? model::kBinaryData : model::kPlainText, text));
}

void TTextCommands::DuplicateText() {
  editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor();
  if (editor == nullptr)
    return;
  // SelectAll changes the editor's selection as a side effect, and the whole text stays selected
  // after the clip is made.
  if (!editor->HasSelection())
    editor->SelectAll();
  NewClipFromText(*editor, editor->GetSelText());
}

void TTextCommands::MoveText() {
  editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor();
  if (editor == nullptr || !editor->HasSelection() || editor->IsReadOnly())
    return;
  // The text is copied before DeleteSelection, because once the selection is gone GetSelText no
  // longer returns it.
  std::string text = editor->GetSelText();
  editor->DeleteSelection();
  NewClipFromText(*editor, std::move(text));
}

void TTextCommands::CutText() {
  editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor();
  if (editor == nullptr)
    return;
  // The opening lives until the method returns, so the editor's write and the marker both happen
  // within it.
  exchange::TClipboardExt::TOpening opening(FContext.Clipboard);
  if (editor->CutToClipboard(false))
    FContext.Clipboard.AddIgnoreMarker();
}

void TTextCommands::CopyText() {
  editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor();
  if (editor == nullptr)
    return;
  exchange::TClipboardExt::TOpening opening(FContext.Clipboard);
  if (editor->CopyToClipboard(false))
    FContext.Clipboard.AddIgnoreMarker();
}

void TTextCommands::PasteText() {
  if (editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor())
    editor->Paste(false);
}

void TTextCommands::InsertTextFiles(std::vector<std::string> paths) {
  editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor();
  if (editor == nullptr || editor->IsReadOnly())
    return;
  // The names are sorted before the group is made, so the files go in and the undo description
  // lists them in the same order.
  SortFileNames(paths);
  int64_t inserted = 0;
  {
    // One group for the whole list, closed also when a file fails: one Undo takes out what went in; its
    // description names the files.
    editor::TUndoGroupScope<TUndoTextOpen> group(*editor, paths);
    for (const std::string& path : paths) {
      const std::string text = ReadTextFile(path);
      // A file whose read gives empty text adds nothing and is not counted.
      if (text.empty())
        continue;
      if (editor->InsertText(text))
        inserted += static_cast<int64_t>(text.size());
    }
    // The selection is set while the group is still open, so it belongs to the same undo step as
    // the insertions.
    const int32_t caret = editor->GetCaretPos();
    editor->SetSelection(static_cast<int32_t>(caret - inserted), caret, false);
  }
}

void TTextCommands::SaveText(const std::string& path) {
  editor::TQvViewableEditor* editor = FContext.Window.ActiveEditor();
  if (editor == nullptr || editor->Data() == nullptr)
    return;
  // Without a selection the whole data is written, taken as one contiguous view.
  const std::string text =
      editor->HasSelection() ? editor->GetSelText() : std::string(editor->Data()->ContiguousView());
  // The bytes are written as they are, with no conversion of encoding or line breaks.
  model::WriteFileAtomically(
      path, [&text](model::TStreamWriter& writer) { writer.Write(text.data(), text.size()); });
}

}  // namespace velmora::commands
