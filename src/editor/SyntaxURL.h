// The URL highlighter: colours URLs and e-mail addresses and hands a double-clicked one to its owner.
#pragma once

#include <functional>
#include <string>

#include "editor/SyntaxParser.h"

namespace velmora::editor {

class TSyntaxParserURL : public TSyntaxParser {
 public:
  enum TKind : int { kPlain = 0, kURL = 1, kMail = 2 };
  // The progress id of a full parse.
  static constexpr int kProgressId = 2000;
  // A full parse of fewer bytes reports no progress.
  static constexpr int32_t kProgressThreshold = 1 << 20;

  using TSyntaxParserEvent = std::function<void(TQvViewableEditor& editor, const std::string& text)>;

  TSyntaxParserURL();

  int KindCount() const override { return 3; }
  const TSyntaxColor& GetColor(int kind) const override;
  std::string GetKindName(int kind) const override;
  void Parse(int32_t& from, int32_t& to, int32_t limit, bool pushPlainAtStart) override;
  // On a URL or an address: its whole text goes to OnClickURL / OnClickMail (OnHintURL / OnHintMail).
  bool Click(TQvViewableEditor& editor, int32_t position) override;
  bool Hover(TQvViewableEditor& editor, int32_t position) override;
  // Plain text from kind 0 of the scheme, URLs and addresses both from kind 1 ("Link"), each keeping its
  // cursor and spell-check flag.
  void ApplyColors(const TSyntaxColors& scheme) override;

  TSyntaxColor& ColorPlain() { return FColorPlain; }
  TSyntaxColor& ColorURL() { return FColorURL; }
  TSyntaxColor& ColorMail() { return FColorMail; }

  TSyntaxParserEvent OnClickURL;
  TSyntaxParserEvent OnClickMail;
  TSyntaxParserEvent OnHintURL;
  TSyntaxParserEvent OnHintMail;

 private:
  // The kind and text of the link range at Position; false when Position is on plain text.
  bool LinkAt(int32_t position, int& kind, std::string& text) const;
  // Hands the link at Position to OnURL or OnMail by its kind; false on plain text.
  bool Notify(TQvViewableEditor& editor, int32_t position, const TSyntaxParserEvent& onURL,
              const TSyntaxParserEvent& onMail) const;

  TSyntaxColor FColorPlain;
  TSyntaxColor FColorURL;
  TSyntaxColor FColorMail;
};

}  // namespace velmora::editor
