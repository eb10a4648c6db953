// Word wrap of one paragraph.
#include "editor/WordWrap.h"

#include <algorithm>

#include "editor/TextColumns.h"
#include "model/Utf8.h"

namespace velmora::editor {

namespace {

class TWrapper {
 public:
  TWrapper(std::string_view content, const TWrapSettings& settings)
      : FContent(content), FSettings(settings), FSize(static_cast<int32_t>(content.size())) {}

  // The start of the display line after the one that starts at Start; FSize when the rest fits.
  int32_t NextLineStart(int32_t start) const {
    return FSettings.Columns > 0 ? ByColumns(start) : ByPixels(start);
  }

 private:
  bool IsDelimiter(int32_t offset) const {
    const auto byte = static_cast<unsigned char>(FContent[static_cast<size_t>(offset)]);
    return byte < 0x80 && FSettings.Delimiters.test(byte);
  }
  int32_t NextChar(int32_t offset) const {
    return static_cast<int32_t>(model::Utf8NextCharStart(FContent, static_cast<size_t>(offset)));
  }
  int32_t CharStart(int32_t offset) const {
    return static_cast<int32_t>(model::Utf8CharStart(FContent, static_cast<size_t>(offset)));
  }
  // A word boundary: a non-delimiter that follows a delimiter.
  bool IsWordStart(int32_t offset) const {
    return offset > 0 && offset < FSize && IsDelimiter(offset - 1) && !IsDelimiter(offset);
  }

  // Back from the overflow point Overflow to the start of the word that holds it, or of the word before
  // the run of delimiters at it; Start when there is none after Start.
  int32_t WordStartBefore(int32_t start, int32_t overflow) const {
    int32_t r = overflow;
    while (r > start && IsDelimiter(r))
      --r;
    while (r > start && !IsDelimiter(r - 1))
      --r;
    return r;
  }

  int32_t ByColumns(int32_t start) const {
    const int32_t limit = std::max(FSettings.Columns, 1);
    const int32_t overflow = FirstOverflow(FContent, start, limit, FSettings.TabWidth);
    if (overflow >= FSize)
      return FSize;
    // A first character wider than the line (a TAB, say) still gets a line of its own.
    if (overflow == start)
      return NextChar(start);
    const int32_t wordStart = WordStartBefore(start, overflow);
    return wordStart > start ? wordStart : overflow;  // one word wider than the line is cut hard
  }

  int Width(int32_t start, int32_t end) const {
    std::string_view run = FContent.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    if (run.find('\t') == std::string_view::npos && !(start == 0 && !run.empty() && run[0] == kFormFeed))
      return FSettings.Measurer->TextWidth(run);
    return FSettings.Measurer->TextWidth(ExpandTabs(FContent, start, end, 0, FSettings.TabWidth));
  }
  bool Fits(int32_t start, int32_t end) const { return Width(start, end) <= FSettings.WidthPixels; }

  int32_t NextWordStart(int32_t offset) const {
    while (offset < FSize && !IsDelimiter(offset))
      ++offset;
    while (offset < FSize && IsDelimiter(offset))
      ++offset;
    return offset;
  }

  int32_t ByPixels(int32_t start) const {
    if (Fits(start, FSize))
      return FSize;
    const int32_t charWidth = std::max(FSettings.CharWidth, 1);
    int32_t estimate = CharStart(std::min(FSize, start + std::max(FSettings.WidthPixels / charWidth, 1)));
    if (estimate <= start)
      estimate = NextChar(start);
    // Word by word from the estimate.
    int32_t r = IsWordStart(estimate) ? estimate : NextWordStart(estimate);
    if (r < FSize && Fits(start, r)) {
      for (int32_t next = NextWordStart(r); next < FSize && Fits(start, next); next = NextWordStart(r))
        r = next;
      return r;
    }
    for (r = WordStartBefore(start, r >= FSize ? FSize - 1 : r - 1); r > start;
         r = WordStartBefore(start, r - 1))
      if (Fits(start, r))
        return r;
    // No word boundary fits: the widest run of whole characters, at least one.
    r = std::max(estimate, NextChar(start));
    while (r < FSize && Fits(start, NextChar(r)))
      r = NextChar(r);
    while (r > NextChar(start) && !Fits(start, r))
      r = CharStart(r - 1);
    return r;
  }

  std::string_view FContent;
  const TWrapSettings& FSettings;
  int32_t FSize;
};

}  // namespace

void WrapParagraph(std::string_view content, const TWrapSettings& settings, std::vector<int32_t>& starts) {
  const TWrapper wrapper(content, settings);
  const auto size = static_cast<int32_t>(content.size());
  for (int32_t start = 0;;) {
    const int32_t next = wrapper.NextLineStart(start);
    if (next >= size)
      return;
    starts.push_back(next);
    start = next;
  }
}

}  // namespace velmora::editor
