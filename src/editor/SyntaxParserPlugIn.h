// A parser that wraps another one: the wrapped parser colours the text first, and the wrapper builds its
// own ranges from the wrapped parser's (live spell checking stacks on the URL highlighter this way).
#pragma once

#include <memory>
#include <string>

#include "editor/SyntaxParser.h"

namespace velmora::editor {

// The colouring of a wrapper: its own ranges, and the wrapped parser's colouring, which follows every reset
// and update of its own.
class TSyntaxDataPlugIn : public TSyntaxData {
 public:
  explicit TSyntaxDataPlugIn(std::unique_ptr<TSyntaxData> inner_);
  ~TSyntaxDataPlugIn() override;

  TSyntaxData& Inner() { return *FInner; }
  const TSyntaxData& Inner() const { return *FInner; }

  std::unique_ptr<TSyntaxData> Clone() const override;
  void CopyFrom(const TSyntaxData& other) override;
  void Reset() override;
  void BeginUpdate(int32_t size, int32_t changeStart, int32_t delta, int32_t changeEnd) override;
  void EndUpdate(int32_t from, int32_t to) override;

 private:
  std::unique_ptr<TSyntaxData> FInner;
};

// Without work of its own it copies the wrapped parser's ranges unchanged; a concrete wrapper overrides
// BuildRanges and adds kinds after the wrapped parser's. Clicks, hovering, hints and the option go to the
// wrapped parser. After PlugIn changes, editors must install the wrapper again (their colouring was made
// for the old one).
class TSyntaxParserPlugIn : public TSyntaxParser {
 public:
  TSyntaxParser* PlugIn() const { return FPlugIn; }
  // Not owned; it must outlive its use here.
  void SetPlugIn(TSyntaxParser* plugIn);

  void SetOption(bool value) override;
  int KindCount() const override;
  const TSyntaxColor& GetColor(int kind) const override;
  std::string GetKindName(int kind) const override;
  void Parse(int32_t& from, int32_t& to, int32_t limit, bool pushPlainAtStart) override;
  bool Click(TQvViewableEditor& editor, int32_t position) override;
  bool Hover(TQvViewableEditor& editor, int32_t position) override;
  std::unique_ptr<TSyntaxData> CreateData() const override;
  std::string GetHint() const override;
  void ApplyColors(const TSyntaxColors& scheme) override;

 protected:
  // PlugIn changed.
  virtual void PlugInChanged() {}
  // Pushes this parser's ranges for From..To from Inner's pending ones (the wrapped parser's new ranges of
  // the span).
  virtual void BuildRanges(const TSyntaxData& inner, int32_t from, int32_t to);
  // The wrapped parser attached to the wrapped colouring; false when there is none.
  bool AttachPlugIn(bool fullParse);

 private:
  TSyntaxParser* FPlugIn = nullptr;
  TSyntaxColor FPlain;  // the look of kind 0 while nothing is wrapped
};

}  // namespace velmora::editor
