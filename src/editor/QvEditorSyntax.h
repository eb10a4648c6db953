// The text engine with syntax colouring: a parser's ranges painted in their looks, kept up to date after
// edits, and clicks and the mouse cursor over them.
#pragma once

#include <memory>

#include "editor/QvEditorText.h"
#include "editor/SyntaxChangeWindow.h"
#include "editor/SyntaxData.h"

namespace velmora::editor {

class TSyntaxParser;

// Without a parser it is the plain text engine. With one, the whole text is coloured when the parser is
// installed, when the text is replaced and when all of it is inserted at once. Edits only widen the change
// window; the paragraphs it touches are coloured again when the colours are next needed: before painting,
// before a double click and before the mouse cursor is chosen. A parser that fails, or a full colouring
// the user stops, switches colouring off for this engine; the text stays editable.
class TQvEditorSyntax : public TQvEditorText {
 public:
  using TQvEditorText::TQvEditorText;
  ~TQvEditorSyntax() override;

  void SetSyntaxParser(TSyntaxParser* parser) override;
  TSyntaxParser* SyntaxParser() const override { return FParser; }
  // The colouring, brought up to date; null without a parser.
  const TSyntaxData* SyntaxData();
  // Colours the paragraphs edited since the last time and marks their lines for repainting.
  void UpdateColoring();

  // The character under a point (not the boundary nearest to it, as PositionFromPoint), or -1.
  int32_t CharacterAtPoint(int x, int y);

  void PaintRect(const TRect& rect) override;
  // A double click on a parser's range goes to the parser first; only when it declines is a word selected.
  void DoubleClick(int x, int y) override;
  // Over coloured text, the cursor of its kind; the parser hears that the mouse rests there.
  TCursorKind GetCursor(int x, int y) const override;
  // Only words in text whose kind is subject to spell checking.
  void NextWordToCheck(int32_t& start, int32_t& end, const TByteSet& wordChars) const override;

  void DataReset() override;
  void DataDeleted(int32_t position, int32_t count, std::string_view deletedText) override;
  void DataInserted(int32_t position, std::string_view insertedText) override;

 protected:
  TTextRun TextRunAt(int32_t position) const override;

 private:
  void ParseAll();
  // Drops the parser and its colouring after a failure or a stopped full parse.
  void SwitchOff();

  TSyntaxParser* FParser = nullptr;
  std::unique_ptr<TSyntaxData> FSyntax;
  TSyntaxChangeWindow FChanges;
};

}  // namespace velmora::editor
