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
      : FContent(content),
        FSettings(settings),
        FSize(static_cast<int32_t>(content.size())),
        FAsciiWidths(settings.Columns <= 0 && settings.Measurer ? settings.Measurer->AsciiCharWidths()
                                                                : nullptr) {}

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

  // The width of Content[From, To) drawn from Column on, tabs expanded; Column moves past the run.
  int RunWidth(int32_t from, int32_t to, int32_t& column) const {
    if (FAsciiWidths) {
      const int width = AddedRunWidth(from, to, column);
      if (width >= 0)
        return width;
    }
    return MeasuredRunWidth(from, to, column);
  }

  // RunWidth from the widths of the run's characters when they all add up (a TAB is as wide as the spaces
  // it expands to, a leading form feed is not drawn), one pass for widths and columns; -1 with Column
  // unchanged when a character must be measured within its run. Characters are decoded within the run, as
  // the measurer would see it.
  int AddedRunWidth(int32_t from, int32_t to, int32_t& column) const {
    const std::string_view upTo = FContent.substr(0, static_cast<size_t>(to));
    const int32_t tabWidth = FSettings.TabWidth;
    int width = 0;
    int32_t reached = column;
    for (int32_t i = from; i < to;) {
      const auto byte = static_cast<unsigned char>(upTo[static_cast<size_t>(i)]);
      if (byte >= 0x80) {
        const model::TUtf8Char ch = model::DecodeUtf8At(upTo, static_cast<size_t>(i));
        const int charWidth = FSettings.Measurer->CharWidth(ch.CodePoint, ch.Valid);
        if (charWidth < 0)
          return -1;
        width += charWidth;
        ++reached;
        i += ch.Length;
        continue;
      }
      if (byte == '\t') {
        const int32_t columns = tabWidth - reached % tabWidth;
        width += columns * FAsciiWidths[static_cast<unsigned char>(' ')];
        reached += columns;
      } else if (!(byte == kFormFeed && i == 0)) {
        width += FAsciiWidths[byte];
        ++reached;
      }
      ++i;
    }
    column = reached;
    return width;
  }

  int MeasuredRunWidth(int32_t from, int32_t to, int32_t& column) const {
    const std::string_view run = FContent.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    const bool plain =
        run.find('\t') == std::string_view::npos && !(from == 0 && !run.empty() && run[0] == kFormFeed);
    const int width =
        plain ? FSettings.Measurer->TextWidth(run)
              : FSettings.Measurer->TextWidth(ExpandTabs(FContent, from, to, column, FSettings.TabWidth));
    for (int32_t i = from; i < to;) {
      const TColumnStep step = ColumnStep(FContent, i, column, FSettings.TabWidth);
      column += step.Columns;
      i += step.Length;
    }
    return width;
  }

  // Widths from a line's start, measured onward from the last end asked for, so that stepping forward word
  // by word measures each word once. A step back measures again from the start.
  class TLineWidth {
   public:
    TLineWidth(const TWrapper& wrapper, int32_t start) : FWrapper(wrapper), FStart(start), FEnd(start) {}
    bool FitsUpTo(int32_t end) {
      if (end < FEnd) {
        FEnd = FStart;
        FWidth = 0;
        FColumn = 0;
      }
      FWidth += FWrapper.RunWidth(FEnd, end, FColumn);
      FEnd = end;
      return FWidth <= FWrapper.FSettings.WidthPixels;
    }

   private:
    const TWrapper& FWrapper;
    int32_t FStart;
    int32_t FEnd;
    int FWidth = 0;
    int32_t FColumn = 0;
  };

  int32_t NextWordStart(int32_t offset) const {
    while (offset < FSize && !IsDelimiter(offset))
      ++offset;
    while (offset < FSize && IsDelimiter(offset))
      ++offset;
    return offset;
  }

  // NextWordStart for a line measured by Width. A word (or run of delimiters) that goes on for more than
  // Bound bytes is scanned to its end only while the line could still hold it: a 5 MB text without a blank
  // would otherwise be scanned to its end for every display line. Once the bytes up to the bound no longer
  // fit, the bound stands in for the word's end, which lies even further out; every decision below is
  // the same for both.
  int32_t NextWordStartWithin(int32_t offset, TLineWidth& width, int32_t bound) const {
    const int32_t limit = offset >= FSize - bound ? FSize : offset + bound;
    int32_t r = offset;
    while (r < limit && !IsDelimiter(r))
      ++r;
    while (r < limit && IsDelimiter(r))
      ++r;
    if (r < limit || limit >= FSize || !width.FitsUpTo(limit))
      return r;
    return NextWordStart(limit);
  }

  int32_t ByPixels(int32_t start) const {
    TLineWidth width(*this, start);
    const int32_t estimateBytes = std::max(FSettings.WidthPixels / std::max(FSettings.CharWidth, 1), 1);
    // A rest much longer than a line is not measured whole: the word steps below find its end anyway.
    if (FSize - start <= 2 * estimateBytes && width.FitsUpTo(FSize))
      return FSize;
    int32_t estimate = CharStart(std::min(FSize, start + estimateBytes));
    if (estimate <= start)
      estimate = NextChar(start);
    // Word by word from the estimate: forward while the line still fits, else back.
    const int32_t bound = 4 * estimateBytes + 64;
    int32_t r = IsWordStart(estimate) ? estimate : NextWordStartWithin(estimate, width, bound);
    if (width.FitsUpTo(r)) {
      if (r >= FSize)
        return FSize;
      for (;;) {
        const int32_t next = NextWordStartWithin(r, width, bound);
        if (!width.FitsUpTo(next))
          return r;
        if (next >= FSize)
          return FSize;
        r = next;
      }
    }
    for (r = WordStartBefore(start, r - 1); r > start; r = WordStartBefore(start, r - 1))
      if (width.FitsUpTo(r))
        return r;
    // No word boundary fits: the widest run of whole characters, at least one.
    r = std::max(estimate, NextChar(start));
    while (r < FSize && width.FitsUpTo(NextChar(r)))
      r = NextChar(r);
    while (r > NextChar(start) && !width.FitsUpTo(r))
      r = CharStart(r - 1);
    return r;
  }

  std::string_view FContent;
  const TWrapSettings& FSettings;
  int32_t FSize;
  // The measurer's ASCII widths when it answers the widths of single characters, else null.
  const int* FAsciiWidths;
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
