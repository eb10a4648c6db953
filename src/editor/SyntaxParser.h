// The plug-in interface of syntax colouring: a parser scans an editor's text into ranges of kinds, tells
// their looks, and may take clicks and hovering over its ranges.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/SyntaxColor.h"
#include "editor/SyntaxData.h"

namespace velmora::editor {

class TProgressSink;
class TQvEditorData;
class TQvViewableEditor;

// One parser object may serve many editors: each editor Attaches it to its own colouring and text before
// every other call. Parsers run on the main thread, synchronously.
class TSyntaxParser {
 public:
  TSyntaxParser() = default;
  virtual ~TSyntaxParser();
  TSyntaxParser(const TSyntaxParser&) = delete;
  TSyntaxParser& operator=(const TSyntaxParser&) = delete;

  // A switch of the parser's own, passed on by parsers that wrap another.
  virtual void SetOption(bool value) { FOption = value; }
  bool Option() const { return FOption; }

  // The kinds this parser emits, 0 being plain text.
  virtual int KindCount() const = 0;
  virtual const TSyntaxColor& GetColor(int kind) const = 0;
  virtual std::string GetKindName(int kind) const = 0;

  // Called before every other use. FullParse: the whole text is being coloured, and the user may stop it
  // through Progress. Neither pointer is owned.
  virtual void Attach(bool fullParse, TSyntaxData* syntaxData, TProgressSink* progress,
                      const TQvEditorData* data);
  // Colours the text From..To (inclusive), which the parser may widen up to Limit, by pushing ranges into
  // the syntax data. PushPlainAtStart: the span starts plain unless the parser pushes another kind there.
  virtual void Parse(int32_t& from, int32_t& to, int32_t limit, bool pushPlainAtStart) = 0;
  // The user stopped a full parse.
  bool Aborted() const { return FAborted; }

  // A double click at Position; true when the parser took it (the editor then selects nothing).
  virtual bool Click(TQvViewableEditor& editor, int32_t position);
  // The mouse rests at Position; true when the parser took it.
  virtual bool Hover(TQvViewableEditor& editor, int32_t position);
  // The colouring an editor keeps for this parser.
  virtual std::unique_ptr<TSyntaxData> CreateData() const;
  virtual std::string GetHint() const { return {}; }

  // The looks of the default scheme; ApplyColors takes them from Scheme.
  void ResetColors() { ApplyColors(TSyntaxColors()); }
  virtual void ApplyColors(const TSyntaxColors& scheme) = 0;

 protected:
  bool FullParse() const { return FFullParse; }
  TSyntaxData* SyntaxData() const { return FSyntaxData; }
  TProgressSink* Progress() const { return FProgress; }
  const TQvEditorData* EditorData() const { return FData; }
  void SetAborted() { FAborted = true; }

 private:
  bool FOption = false;
  bool FFullParse = false;
  bool FAborted = false;
  TSyntaxData* FSyntaxData = nullptr;
  TProgressSink* FProgress = nullptr;
  const TQvEditorData* FData = nullptr;
};

}  // namespace velmora::editor
