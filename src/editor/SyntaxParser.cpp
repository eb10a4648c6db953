// The defaults of the parser interface.
#include "editor/SyntaxParser.h"

namespace velmora::editor {

TSyntaxParser::~TSyntaxParser() = default;

// Overwrites all four bindings and clears the abort flag, so a parser shared by several editors
// carries nothing from one editor's parse into the next; Aborted stays false until a Parse calls
// SetAborted.
void TSyntaxParser::Attach(bool fullParse, TSyntaxData* syntaxData, TProgressSink* progress,
                           const TQvEditorData* data) {
  FFullParse = fullParse;
  FSyntaxData = syntaxData;
  FProgress = progress;
  FData = data;
  FAborted = false;
}

bool TSyntaxParser::Click(TQvViewableEditor&, int32_t) {
  return false;
}

bool TSyntaxParser::Hover(TQvViewableEditor&, int32_t) {
  return false;
}

std::unique_ptr<TSyntaxData> TSyntaxParser::CreateData() const {
  return std::make_unique<TSyntaxData>();
}

}  // namespace velmora::editor
