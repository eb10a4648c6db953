// Colouring a text engine's text through a syntax parser.
#include "editor/QvEditorSyntax.h"

#include <algorithm>
#include <exception>

#include "editor/SyntaxParser.h"

namespace velmora::editor {

TQvEditorSyntax::~TQvEditorSyntax() = default;

void TQvEditorSyntax::SetSyntaxParser(TSyntaxParser* parser) {
  FChanges.Clear();
  FSyntax.reset();
  FParser = parser;
  ParseAll();
  RepaintAll();
}

const TSyntaxData* TQvEditorSyntax::SyntaxData() {
  UpdateColoring();
  return FSyntax.get();
}

// A full parse clears the pending change window first, since it covers every earlier edit; without
// a parser or data, no colouring is made.
void TQvEditorSyntax::ParseAll() {
  FChanges.Clear();
  if (!FParser || !Data())
    return;
  // The colouring object is created once per parser; SetSyntaxParser drops it, so a new parser
  // gets its own.
  if (!FSyntax)
    FSyntax = FParser->CreateData();
  const int32_t size = Data()->Size();
  FSyntax->Reset();
  if (size == 0)
    return;
  try {
    // The whole text, from 0 to size, is given as the changed span with a shift of zero, unlike
    // the edit window UpdateColoring passes.
    FSyntax->BeginUpdate(size, 0, 0, size);
    FParser->Attach(true, FSyntax.get(), View(), Data());
    int32_t from = 0;
    int32_t to = size - 1;
    FParser->Parse(from, to, size - 1, false);
    FSyntax->EndUpdate(0, size - 1);
    // A parse the user stops leaves a partial colouring, so colouring is switched off instead of
    // kept.
    if (FParser->Aborted())
      SwitchOff();
  } catch (const std::exception&) {
    SwitchOff();
  }
}

void TQvEditorSyntax::UpdateColoring() {
  if (!FParser || !FSyntax || !Data() || FChanges.Empty())
    return;
  const int32_t size = Data()->Size();
  // The window is clamped to the current size, with its end never before its start, since
  // deletions may have left it reaching past the text.
  const int32_t changeStart = std::clamp(FChanges.Start(), 0, size);
  const int32_t changeEnd = std::clamp(FChanges.End(), changeStart, size);
  const int32_t delta = FChanges.Delta();
  // The window is cleared before parsing, so the next paint does not colour the same span again;
  // SwitchOff clears it too on failure.
  FChanges.Clear();
  if (size == 0) {
    FSyntax->Reset();
    return;
  }
  // From the start of the first paragraph the edits touched to the end of the last, its break included.
  int32_t from = Paragraphs().Start(ParagraphFromPosition(changeStart));
  const int32_t lastParagraph = ParagraphFromPosition(changeEnd);
  // The end is the last byte of the last touched paragraph's break. For example, if that paragraph
  // is 3 and paragraph 4 starts at 120, then to is 119. For the last paragraph, it is size - 1.
  int32_t to = (lastParagraph + 1 < ParagraphCount() ? Paragraphs().Start(lastParagraph + 1) : size) - 1;
  try {
    FSyntax->BeginUpdate(size, changeStart, delta, changeEnd);
    FParser->Attach(false, FSyntax.get(), View(), Data());
    FParser->Parse(from, to, size - 1, true);
    FSyntax->EndUpdate(from, to);
    InvalidateLines(LineFromPosition(from), LineFromPosition(to));
  } catch (const std::exception&) {
    SwitchOff();
  }
}

void TQvEditorSyntax::SwitchOff() {
  FParser = nullptr;
  FSyntax.reset();
  FChanges.Clear();
  RepaintAll();
}

TQvEditorText::TTextRun TQvEditorSyntax::TextRunAt(int32_t position) const {
  if (!FParser || !FSyntax)
    return {};
  const int32_t index = FSyntax->IndexOf(position);
  TTextRun run;
  // A run ends where the next range starts; the last range runs to INT32_MAX, past any position.
  run.End = index + 1 < FSyntax->RangeCount() ? FSyntax->Start(index + 1) : INT32_MAX;
  const TSyntaxColor& color = FParser->GetColor(FSyntax->Kind(index));
  if (color.FGColor == kSyntaxDefaultColor && color.BGColor == kSyntaxDefaultColor && color.Style == 0)
    return run;  // painted as plain text
  run.Colored = true;
  run.Style = color.Style;
  run.Foreground = color.FGColor;
  run.Background = color.BGColor;
  return run;
}

void TQvEditorSyntax::PaintRect(const TRect& rect) {
  // Pending edits are coloured first, so the runs the base class paints match the current text.
  UpdateColoring();
  TQvEditorText::PaintRect(rect);
}

int32_t TQvEditorSyntax::CharacterAtPoint(int x, int y) {
  const int32_t position = PositionFromPoint(x, y, true);
  if (position < 0 || !Data())
    return -1;
  // The boundary nearest to X may lie right of the character under it.
  const int32_t line = LineFromPosition(position);
  if (position > LineStart(line) && x < RectOfPosition(position).Left)
    return Data()->PreviousCharStart(position);
  // A point over the line break or past the line's end hits no character.
  return position < LineContentEnd(line) ? position : -1;
}

void TQvEditorSyntax::DoubleClick(int x, int y) {
  UpdateColoring();
  const int32_t position = FParser && Data() ? CharacterAtPoint(x, y) : -1;
  if (position >= 0) {
    FParser->Attach(false, FSyntax.get(), View(), Data());
    if (FParser->Click(*this, position))
      return;
  }
  TQvEditorText::DoubleClick(x, y);
}

TCursorKind TQvEditorSyntax::GetCursor(int x, int y) const {
  const TCursorKind cursor = TQvEditorText::GetCursor(x, y);
  if (cursor != TCursorKind::IBeam || !FParser)
    return cursor;
  // Choosing the cursor changes nothing the user sees but the colouring it brings up to date, which is a
  // cache of the text; the engine itself is never a const object.
  auto& self = const_cast<TQvEditorSyntax&>(*this);
  self.UpdateColoring();
  const int32_t position = self.CharacterAtPoint(x, y);
  // These are checked again because UpdateColoring switches colouring off when the parser fails.
  if (position < 0 || !FParser || !FSyntax)
    return cursor;
  const int32_t kind = FSyntax->KindAt(position);
  // Kind 0 keeps the cursor the base class chose, and the parser is not told of the hover.
  if (kind == 0)
    return cursor;
  FParser->Attach(false, FSyntax.get(), View(), Data());
  FParser->Hover(self, position);
  return FParser->GetColor(kind).Cursor;
}

void TQvEditorSyntax::NextWordToCheck(int32_t& start, int32_t& end, const TByteSet& wordChars) const {
  TQvEditorText::NextWordToCheck(start, end, wordChars);
  if (!FParser || !FSyntax)
    return;
  // The loop repeats while a found word starts in a range whose kind is not checked. It resumes
  // the search at the next range's start, and gives -1 for both when no range follows.
  while (start >= 0 && !FParser->GetColor(FSyntax->KindAt(start)).SpellCheck) {
    // Past the whole range that is not to be checked.
    const int32_t index = FSyntax->IndexOf(start);
    if (index + 1 >= FSyntax->RangeCount()) {
      start = end = -1;
      return;
    }
    start = FSyntax->Start(index + 1);
    TQvEditorText::NextWordToCheck(start, end, wordChars);
  }
}

void TQvEditorSyntax::DataReset() {
  // The whole text is parsed before the base class rebuilds its indexes and repaints.
  ParseAll();
  TQvEditorText::DataReset();
}

void TQvEditorSyntax::DataInserted(int32_t position, std::string_view insertedText) {
  const auto count = static_cast<int32_t>(insertedText.size());
  // A count equal to the size means the text was empty before, so a full parse replaces the
  // window.
  if (FParser && FSyntax && Data() && count == Data()->Size())
    ParseAll();  // the whole text arrived at once
  else
    FChanges.Inserted(position, count);
  TQvEditorText::DataInserted(position, insertedText);
}

void TQvEditorSyntax::DataDeleted(int32_t position, int32_t count, std::string_view deletedText) {
  // A deletion only widens the change window; its paragraphs are coloured again when colours are
  // next needed.
  FChanges.Deleted(position, count);
  TQvEditorText::DataDeleted(position, count, deletedText);
}

}  // namespace velmora::editor
