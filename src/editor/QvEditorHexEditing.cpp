// The hex engine's edits: typing in either pane, deleting, duplicating and moving bytes, the clipboard.
// Every change is one TQvEditorUndoHex item: a count of bytes at a position replaced by other bytes.
#include <algorithm>
#include <memory>

#include "editor/EditorChangeScope.h"
#include "editor/HexLayout.h"
#include "editor/QvEditorData.h"
#include "editor/QvEditorHex.h"
#include "editor/UndoBase.h"

namespace velmora::editor {

namespace {

// The single byte that InsertPageBreak puts in.
constexpr char kFormFeed = '\f';

}  // namespace

void TQvEditorHex::ReplaceBytes(int32_t position, int32_t count, std::string_view bytes) {
  if (!Data())
    return;
  TEditorUpdate update(*this);
  // Deletion comes before insertion at the same position, so Count bytes are replaced in place.
  // Nothing is clamped here, so callers pass ranges inside the data, as Edit does.
  if (count > 0)
    Data()->DeleteRange(position, count);
  if (!bytes.empty())
    Data()->Insert(position, bytes);
}

void TQvEditorHex::Edit(THexEditKind kind, int32_t position, int32_t count, std::string_view bytes,
                        const THexCaretState& after) {
  if (!Data() || IsReadOnly())
    return;
  // Clamping keeps the range inside the data. For example, DeleteChar at the end or DeleteLine on
  // a short last line ask for more bytes than there are.
  position = std::clamp(position, 0, DataSize());
  count = std::clamp(count, 0, DataSize() - position);
  if (count == 0 && bytes.empty())
    return;
  // Made before the change: the item takes the data's modified state from now.
  std::unique_ptr<TQvEditorUndoHex> item;
  // The old bytes and the caret state are captured before the change; the item is added only after
  // it.
  if (CanRecordUndo())
    item = std::make_unique<TQvEditorUndoHex>(*this, kind, position, Data()->GetRange(position, count),
                                              std::string(bytes), CaretState(), after);
  {
    TEditorChangeScope change(*this);
    ReplaceBytes(position, count, bytes);
    // The data's notifications have already shifted the caret and selection; After then sets them
    // exactly, and RestoreCaretState records nothing of its own.
    RestoreCaretState(after);
  }
  if (item)
    Undo()->Add(std::move(item));
}

bool TQvEditorHex::InsertBytes(THexEditKind kind, std::string_view bytes, bool selectInserted) {
  if (!Data() || IsReadOnly() || bytes.empty())
    return false;
  // A non-persistent selection is replaced. Example: with selection 4..8, inserting 2 bytes
  // replaces 4 bytes at 4 and leaves the caret at 6.
  const bool replace = ReplacesSelection();
  const int32_t position = replace ? SelLow() : FCaretPos;
  const int32_t count = replace ? SelHigh() - SelLow() : 0;
  const auto end = static_cast<int32_t>(position + bytes.size());
  THexCaretState after = StateAt(end);
  if (selectInserted) {
    after.SelStart = position;
    after.SelEnd = end;
  }
  Edit(kind, position, count, bytes, after);
  return true;
}

void TQvEditorHex::TypeChar(std::string_view ch) {
  if (!Data() || IsReadOnly() || ch.empty())
    return;
  if (FInHexPane) {
    const int value = hex::HexDigitValue(ch);
    // In the hex pane anything that is not a hex digit is ignored.
    if (value >= 0)
      TypeHexDigit(value);
    return;
  }
  const bool keepsSelection = !HasSelection() || HasOption(editPersistentSelection);
  // Overwrite applies only when there is no selection or a persistent one; otherwise InsertBytes
  // replaces the selection.
  if (Overwrite() && FCaretPos < DataSize() && keepsSelection) {
    // Only the bytes that remain are overwritten. Example: typing 3 bytes at caret 2 of 4 bytes
    // replaces 2 of them, and the data grows by 1.
    const auto count = std::min(static_cast<int32_t>(ch.size()), DataSize() - FCaretPos);
    Edit(THexEditKind::Typing, FCaretPos, count, ch,
         StateKeepingSelection(FCaretPos + static_cast<int32_t>(ch.size()), false));
    return;
  }
  InsertBytes(THexEditKind::Typing, ch, false);
}

void TQvEditorHex::TypeHexDigit(int value) {
  const auto digit = static_cast<unsigned char>(value);
  if (ReplacesSelection()) {
    // A new byte of the digit over the selection; the next digit completes it.
    const auto byte = static_cast<char>(digit << 4);
    // The selection becomes one byte holding the digit in its high half, with the caret on its
    // second digit.
    Edit(THexEditKind::HexTyping, SelLow(), SelHigh() - SelLow(), std::string_view(&byte, 1),
         StateAt(SelLow(), true));
    return;
  }
  const bool atEnd = FCaretPos >= DataSize();
  if (FSecondNibble || Overwrite()) {
    // Rewrites one half of the byte at the caret (a byte of 0 when typing past the end). After the second
    // digit the caret goes on to the next byte, after the first it stays for the second.
    const auto old = static_cast<unsigned char>(atEnd ? 0 : Data()->GetChar(FCaretPos));
    const auto byte = static_cast<char>(
        FSecondNibble ? (old & 0xF0) | digit : static_cast<unsigned char>(digit << 4) | (old & 0x0F));
    const THexCaretState after =
        FSecondNibble ? StateKeepingSelection(FCaretPos + 1, false) : StateKeepingSelection(FCaretPos, true);
    // Behind the last byte nothing is replaced, so the new byte is inserted.
    Edit(THexEditKind::HexTyping, FCaretPos, atEnd ? 0 : 1, std::string_view(&byte, 1), after);
    return;
  }
  // Insert mode on the first digit: a new byte, the caret on its second digit.
  const auto byte = static_cast<char>(digit << 4);
  // Example: digit 0xA inserts byte 0xA0, which the next digit completes.
  Edit(THexEditKind::HexTyping, FCaretPos, 0, std::string_view(&byte, 1),
       StateKeepingSelection(FCaretPos, true));
}

bool TQvEditorHex::InsertText(std::string_view text) {
  return InsertBytes(THexEditKind::Paste, text, false);
}

void TQvEditorHex::NewLine() {
  const TCaretRecord record(*this);
  BeginUpdate();
  // No byte is inserted; the caret only moves. PlaceCaret clamps it to DataSize on the last line.
  PlaceCaret(LineStart(GetLine() + 1), false);
  EndMove(false, FCaretPos);
  EndUpdate();
}

void TQvEditorHex::InsertPageBreak() {
  const char formFeed = kFormFeed;
  InsertBytes(THexEditKind::Typing, std::string_view(&formFeed, 1), false);
}

void TQvEditorHex::TabKey(bool) {
  const TCaretRecord record(*this);
  BeginUpdate();
  // The pane toggles and the caret goes to the byte's first digit; Shift makes no difference.
  FInHexPane = !FInHexPane;
  FSecondNibble = false;
  InvalidateLines(GetLine(), GetLine());
  UpdateCaret();
  CaretMoved();
  EndUpdate();
}

void TQvEditorHex::Backspace() {
  if (ReplacesSelection()) {
    DeleteSelection();
    return;
  }
  // Removes the byte before the caret; at position 0 there is none.
  if (FCaretPos == 0)
    return;
  const int32_t position = FCaretPos - 1;
  Edit(THexEditKind::Backspace, position, 1, {}, StateAt(position));
}

void TQvEditorHex::DeleteChar() {
  if (ReplacesSelection()) {
    DeleteSelection();
    return;
  }
  Edit(THexEditKind::Delete, FCaretPos, 1, {}, StateAt(FCaretPos));
}

void TQvEditorHex::DeleteSelection() {
  if (!HasSelection())
    return;
  Edit(THexEditKind::DeleteSelection, SelLow(), SelHigh() - SelLow(), {}, StateAt(SelLow()));
}

void TQvEditorHex::DeleteLine() {
  const int32_t start = LineStart(GetLine());
  // On a short last line Edit clamps the count, so only the bytes there are deleted.
  Edit(THexEditKind::DeleteLine, start, FBytesPerLine, {}, StateAt(start));
}

std::string TQvEditorHex::CaretLineBytes() const {
  const int32_t start = LineStart(GetLine());
  // On the empty line behind full data this gives no bytes.
  return Data() ? Data()->GetRange(start, std::min(FBytesPerLine, DataSize() - start)) : std::string();
}

void TQvEditorHex::DuplicateLine() {
  const std::string line = CaretLineBytes();
  const int32_t end = LineStart(GetLine()) + static_cast<int32_t>(line.size());
  // The copy is inserted behind the caret's line, and the caret moves one line down to the same
  // column in the copy. Example: 8 per line, caret 3 gives a copy at 8 and the caret at 11.
  const int32_t caret = std::min(FCaretPos + FBytesPerLine, DataSize() + static_cast<int32_t>(line.size()));
  Edit(THexEditKind::DuplicateLine, end, 0, line, StateAt(caret));
}

void TQvEditorHex::DuplicateSelection(int32_t position) {
  if (!HasSelection())
    return;
  position = std::clamp(position, 0, DataSize());
  const std::string bytes = GetSelText();
  const auto end = position + static_cast<int32_t>(bytes.size());
  THexCaretState after = StateAt(end);
  after.SelStart = position;
  after.SelEnd = end;
  // The copy is inserted at Position and selected, with the caret behind it.
  Edit(THexEditKind::DragDrop, position, 0, bytes, after);
}

void TQvEditorHex::MoveSelectionTo(int32_t position) {
  if (!HasSelection() || !Data())
    return;
  position = std::clamp(position, 0, DataSize());
  const int32_t low = SelLow();
  const int32_t high = SelHigh();
  // A target inside the selection or at its edge moves nothing.
  if (position >= low && position <= high)
    return;
  // The bytes between the selection and the target trade places with it: one contiguous replacement.
  const int32_t spanStart = std::min(low, position);
  const int32_t spanEnd = std::max(high, position);
  const std::string selected = GetSelText();
  std::string span;
  int32_t newStart = 0;
  // Example: data ABCDEFGH, selection 1..3 (BC), position 6. The span 1..6 becomes DEF + BC,
  // giving ADEFBCGH, and the new selection is 4..6. Moving left, selection 5..7 (FG) to position 1
  // gives AFGBCDEH with the selection 1..3.
  if (position > high) {
    span = Data()->GetRange(high, position - high) + selected;
    newStart = position - static_cast<int32_t>(selected.size());
  } else {
    span = selected + Data()->GetRange(position, low - position);
    newStart = position;
  }
  const auto newEnd = newStart + static_cast<int32_t>(selected.size());
  THexCaretState after = StateAt(newEnd);
  after.SelStart = newStart;
  after.SelEnd = newEnd;
  Edit(THexEditKind::DragDrop, spanStart, spanEnd - spanStart, span, after);
}

// The clipboard.

bool TQvEditorHex::CopyToClipboard(bool append) {
  if (!Data() || !Clipboard())
    return false;
  // The caret's line is copied when nothing is selected.
  TClipboardText content{HasSelection() ? GetSelText() : CaretLineBytes(), false};
  // Nothing to copy leaves the clipboard as it was.
  if (content.Text.empty())
    return false;
  if (append) {
    TClipboardText before;
    if (Clipboard()->GetText(before))
      content.Text.insert(0, before.Text);
  }
  return Clipboard()->SetText(content);
}

bool TQvEditorHex::CutToClipboard(bool append) {
  if (!Data() || IsReadOnly())
    return false;
  TEditorUpdate update(*this);
  if (!HasSelection()) {
    const int32_t start = LineStart(GetLine());
    // Without a selection the caret's line is selected first and then cut.
    SetSelection(start, std::min(start + FBytesPerLine, DataSize()), false);
  }
  if (!CopyToClipboard(append))
    return false;
  Edit(THexEditKind::Cut, SelLow(), SelHigh() - SelLow(), {}, StateAt(SelLow()));
  return true;
}

bool TQvEditorHex::Paste(bool swap) {
  if (!Data() || IsReadOnly() || !Clipboard())
    return false;
  TClipboardText pasted;
  if (!Clipboard()->GetText(pasted) || pasted.Text.empty())
    return false;
  TEditorUpdate update(*this);
  if (swap && HasSelection()) {
    // The selection trades places with the clipboard's bytes.
    if (!Clipboard()->SetText({GetSelText(), false}))
      return false;
    const int32_t low = SelLow();
    const auto end = low + static_cast<int32_t>(pasted.Text.size());
    Edit(THexEditKind::Paste, low, SelHigh() - low, pasted.Text, StateAt(end));
    return true;
  }
  // When a persistent selection exists, the pasted bytes come out selected.
  return InsertBytes(THexEditKind::Paste, pasted.Text, HasOption(editPersistentSelection) && HasSelection());
}

}  // namespace velmora::editor
