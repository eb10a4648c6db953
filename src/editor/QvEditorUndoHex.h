// The undo item of every change the hex engine makes: bytes replaced at a position, with the caret, pane,
// digit and selection before and after, so that undo and redo put the caret back exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/QvEditorUndoItem.h"

namespace velmora::editor {

class TQvEditorHex;

// Where the hex engine's caret stands and what is selected.
struct THexCaretState {
  int32_t Caret = 0;
  bool InHexPane = true;
  bool SecondNibble = false;
  int32_t SelStart = 0;
  int32_t SelEnd = 0;
  bool operator==(const THexCaretState&) const = default;
};

// What a hex edit was, for its caption and for which neighbours it merges with.
enum class THexEditKind : uint8_t {
  Typing,     // characters typed in the character pane
  HexTyping,  // hex digits typed in the hex pane
  Backspace,
  Delete,
  DeleteSelection,
  DeleteLine,
  DuplicateLine,
  Paste,
  Cut,
  DragDrop,
};

// Removed (Removed.size() bytes) at Pos was replaced by Inserted. Positions and counts, never inclusive
// ranges: an empty Removed deletes nothing, also at the end of the data.
//
// Merges, so that a typed run or a run of Backspace or Delete presses is one step (items of the same
// editor and kind only, and never across a save):
// - typing and hex typing: a newer edit that starts where Inserted ends is appended; a hex digit that
//   rewrites the last inserted byte (the second digit of a byte typed in insert mode) takes its place;
// - backspace: a newer one that removed the bytes right before goes in front;
// - delete: a newer one at the same position is appended.
class TQvEditorUndoHex : public TQvEditorUndoItem {
 public:
  TQvEditorUndoHex(TQvEditorHex& editor, THexEditKind kind, int32_t pos, std::string removed,
                   std::string inserted, const THexCaretState& before, const THexCaretState& after);

  THexEditKind Kind() const { return FKind; }
  int32_t Pos() const { return FPos; }
  const std::string& Removed() const { return FRemoved; }
  const std::string& Inserted() const { return FInserted; }
  const THexCaretState& Before() const { return FBefore; }
  const THexCaretState& After() const { return FAfter; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;

 private:
  TQvEditorHex& Engine() const;
  bool Absorb(const TQvEditorUndoHex& newer);

  THexEditKind FKind;
  int32_t FPos;
  std::string FRemoved;
  std::string FInserted;
  THexCaretState FBefore;
  THexCaretState FAfter;
};

// The caret, its pane or digit, or the selection changed on request; the data did not. Merges: a newer one
// of the same editor takes this one's From and stands for both, so that a run of arrow keys or a drag is
// one step; before any other item, one that changed nothing is dropped.
class TQvEditorUndoHexCaret : public TQvEditorUndoItem {
 public:
  TQvEditorUndoHexCaret(TQvEditorHex& editor, const THexCaretState& from, const THexCaretState& to);

  const THexCaretState& From() const { return FFrom; }
  const THexCaretState& To() const { return FTo; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;

 private:
  TQvEditorHex& Engine() const;
  bool SelectionChanged() const { return FFrom.SelStart != FTo.SelStart || FFrom.SelEnd != FTo.SelEnd; }

  THexCaretState FFrom;
  THexCaretState FTo;
};

}  // namespace velmora::editor
