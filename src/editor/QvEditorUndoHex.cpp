// Replaying and merging the hex engine's edits.
#include "editor/QvEditorUndoHex.h"

#include "editor/EditorChangeScope.h"
#include "editor/HexLayout.h"
#include "editor/QvEditorData.h"
#include "editor/QvEditorHex.h"

namespace velmora::editor {

namespace {

// The first bytes of Text in hex, for the undo menu's description.
std::string HexPreview(const std::string& text) {
  // Only the first eight bytes are rendered, however long the text is.
  constexpr size_t kShown = 8;
  std::string preview = hex::HexPaneText(std::string_view(text).substr(0, kShown), 8);
  // Trailing spaces are trimmed so that the " ..." added next follows the last byte directly.
  while (!preview.empty() && preview.back() == ' ')
    preview.pop_back();
  if (text.size() > kShown)
    preview += " ...";
  return preview;
}

}  // namespace

TQvEditorUndoHex::TQvEditorUndoHex(TQvEditorHex& editor, THexEditKind kind, int32_t pos, std::string removed,
                                   std::string inserted, const THexCaretState& before,
                                   const THexCaretState& after)
    : TQvEditorUndoItem(editor, false),
      FKind(kind),
      FPos(pos),
      FRemoved(std::move(removed)),
      FInserted(std::move(inserted)),
      FBefore(before),
      FAfter(after) {}

TQvEditorHex& TQvEditorUndoHex::Engine() const {
  // Only a hex engine is ever handed to the constructor.
  return static_cast<TQvEditorHex&>(Editor());
}

std::string TQvEditorUndoHex::GetCaption() const {
  switch (FKind) {
    case THexEditKind::Typing:
      return "typing";
    case THexEditKind::HexTyping:
      return "hex typing";
    case THexEditKind::Backspace:
      return "backspace";
    case THexEditKind::Delete:
      return "delete";
    case THexEditKind::DeleteSelection:
      return "delete selection";
    case THexEditKind::DeleteLine:
      return "delete line";
    case THexEditKind::DuplicateLine:
      return "duplicate line";
    case THexEditKind::Paste:
      return "paste";
    case THexEditKind::Cut:
      return "cut";
    case THexEditKind::DragDrop:
      return "drag-and-drop";
  }
  // Reached only for a kind value outside the listed cases.
  return "edit";
}

std::string TQvEditorUndoHex::GetDescription() const {
  if (FKind == THexEditKind::HexTyping)
    return "typing hexadecimal characters " + HexPreview(FInserted);
  // A deletion has no inserted bytes, so its description shows the bytes it removed instead.
  return GetCaption() + " " + HexPreview(FInserted.empty() ? FRemoved : FInserted);
}

bool TQvEditorUndoHex::Absorb(const TQvEditorUndoHex& newer) {
  // End is the position just after the bytes this item inserted.
  const auto end = FPos + static_cast<int32_t>(FInserted.size());
  switch (FKind) {
    case THexEditKind::Typing:
    case THexEditKind::HexTyping:
      // Example: a run at 10 that inserted 3 bytes ends at 13. A newer edit at 13 appends both its
      // removed and its inserted bytes.
      if (newer.FPos == end) {
        // Inserting or overwriting on from where this run ended: what it replaced followed what this run
        // replaced.
        FRemoved += newer.FRemoved;
        FInserted += newer.FInserted;
        return true;
      }
      // Example: the run at 10 typed 3 bytes, and the newer edit rewrites the single byte at 12,
      // which held the run's last typed byte. Only that inserted byte changes; FRemoved keeps the
      // byte the run replaced at first.
      if (!FInserted.empty() && newer.FPos == end - 1 && newer.FRemoved.size() == 1 &&
          newer.FInserted.size() == 1 && newer.FRemoved[0] == FInserted.back()) {
        // The second digit of the byte this run typed last.
        FInserted.back() = newer.FInserted[0];
        return true;
      }
      return false;
    case THexEditKind::Backspace:
      // Backspace runs hold pure removals that grow leftwards. A newer item at 19 that removed 1
      // byte joins a run at 20: its byte is put in front, and FPos becomes 19.
      if (!FInserted.empty() || !newer.FInserted.empty() ||
          newer.FPos + static_cast<int32_t>(newer.FRemoved.size()) != FPos)
        return false;
      FRemoved.insert(0, newer.FRemoved);
      FPos = newer.FPos;
      return true;
    case THexEditKind::Delete:
      // Forward deletes stay at the same position, so each newer removal is appended.
      if (!FInserted.empty() || !newer.FInserted.empty() || newer.FPos != FPos)
        return false;
      FRemoved += newer.FRemoved;
      return true;
    default:
      return false;
  }
}

TUndoItem* TQvEditorUndoHex::Merge(std::unique_ptr<TUndoItem>& offered) {
  // When MayAbsorb refuses, nothing is merged and the offered item stays separate.
  if (!MayAbsorb(offered.get()))
    return nullptr;
  const auto* newer = dynamic_cast<const TQvEditorUndoHex*>(offered.get());
  // Only an item of the same kind can join, and only in the cases Absorb accepts.
  if (newer == nullptr || newer->FKind != FKind || !Absorb(*newer))
    return nullptr;
  // FBefore is kept from the first item, so undoing the merged run puts the caret back where the
  // run began.
  FAfter = newer->FAfter;
  return this;
}

void TQvEditorUndoHex::Redo() {
  TQvEditorHex& engine = Engine();
  {
    TEditorChangeScope change(engine);
    // Redo replaces the removed bytes with the inserted ones at FPos; Undo does the reverse with
    // the two sizes swapped.
    engine.ReplaceBytes(FPos, static_cast<int32_t>(FRemoved.size()), FInserted);
    engine.RestoreCaretState(FAfter);
  }
  // MarkRedone runs only after the change scope has closed.
  MarkRedone();
}

void TQvEditorUndoHex::Undo() {
  TQvEditorHex& engine = Engine();
  {
    TEditorChangeScope change(engine);
    engine.ReplaceBytes(FPos, static_cast<int32_t>(FInserted.size()), FRemoved);
    engine.RestoreCaretState(FBefore);
  }
  MarkUndone();
}

TQvEditorUndoHexCaret::TQvEditorUndoHexCaret(TQvEditorHex& editor, const THexCaretState& from,
                                             const THexCaretState& to)
    : TQvEditorUndoItem(editor, true), FFrom(from), FTo(to) {}

TQvEditorHex& TQvEditorUndoHexCaret::Engine() const {
  return static_cast<TQvEditorHex&>(Editor());
}

std::string TQvEditorUndoHexCaret::GetCaption() const {
  return SelectionChanged() ? "selection" : "cursor move";
}

std::string TQvEditorUndoHexCaret::GetDescription() const {
  return SelectionChanged() ? "selecting bytes" : "movement of the cursor";
}

TUndoItem* TQvEditorUndoHexCaret::Merge(std::unique_ptr<TUndoItem>& offered) {
  auto* newer = dynamic_cast<TQvEditorUndoHexCaret*>(offered.get());
  // As with text caret moves, a newer hex caret item of the same editor takes this one's start and
  // stands for both.
  if (newer != nullptr && &newer->Editor() == &Editor()) {
    newer->FFrom = FFrom;
    return newer;
  }
  // For any other item, this one is kept unless its start and end states are equal; then the
  // offered item takes its place.
  return FFrom == FTo ? offered.get() : nullptr;
}

void TQvEditorUndoHexCaret::Redo() {
  TEditorChangeScope change(Engine());
  Engine().RestoreCaretState(FTo);
}

void TQvEditorUndoHexCaret::Undo() {
  TEditorChangeScope change(Engine());
  Engine().RestoreCaretState(FFrom);
}

}  // namespace velmora::editor
