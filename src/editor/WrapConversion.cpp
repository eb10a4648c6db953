// Reflowing and justifying paragraphs of a text, as lists of edits.
#include "editor/WrapConversion.h"

#include <algorithm>
#include <cctype>

#include "editor/TextColumns.h"
#include "model/Utf8.h"

namespace velmora::editor {

namespace {

// A paragraph of the text read: its content Start..End, and where the next one starts (after the break);
// the last paragraph has no break and Next equals End.
struct TParagraphSpan {
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Next = 0;
  bool Last() const { return Next == End; }
  int32_t ContentLength() const { return End - Start; }
};

// The paragraph starting at Start: up to the next CR LF, LF or lone CR.
TParagraphSpan ParagraphAt(std::string_view text, int32_t start) {
  const auto size = static_cast<int32_t>(text.size());
  for (int32_t i = start; i < size; ++i) {
    const char ch = text[static_cast<size_t>(i)];
    if (ch == '\n')
      return {start, i, i + 1};
    if (ch == '\r')
      return {start, i, i + 1 < size && text[static_cast<size_t>(i) + 1] == '\n' ? i + 2 : i + 1};
  }
  return {start, size, size};
}

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t';
}

// Asks the progress check each time another step of bytes has been read.
class TProgressGate {
 public:
  explicit TProgressGate(const TProgressCheck& check) : FCheck(check) {}
  // False when the user stopped the work.
  bool Passed(int32_t position) {
    if (!FCheck || position < FNext)
      return true;
    FNext = position + kRewriteProgressStep;
    return FCheck(position);
  }

 private:
  const TProgressCheck& FCheck;
  int64_t FNext = kRewriteProgressStep;
};

// The line ends in a hyphen inside a word, where word wrap may break it.
bool EndsInWordHyphen(std::string_view content) {
  if (content.size() < 2 || content.back() != '-')
    return false;
  const auto before = static_cast<unsigned char>(content[content.size() - 2]);
  return before >= 0x80 || std::isalnum(before) != 0;
}

// Keeps its own line: indented lines, list items, rules and page breaks.
bool StartsOwnLine(char first) {
  return first == '\t' || first == ' ' || first == '*' || first == '-' || first == '=' || first == kFormFeed;
}

// Characters of a text without tabs: each valid UTF-8 sequence or invalid byte is one.
int32_t CharacterCount(std::string_view text) {
  int32_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    if (static_cast<unsigned char>(text[i]) < 0x80)
      ++i;
    else
      i += model::DecodeUtf8At(text, i).Length;
  }
  return count;
}

// Half of a fraction's unit rounded to the even neighbour: Numerator / Denominator to the nearest integer.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator) {
  const int64_t quotient = numerator / denominator;
  const int64_t twiceRest = 2 * (numerator % denominator);
  if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
    return quotient + 1;
  return quotient;
}

// Replacing the content Old (at Start) by New, narrowed to the bytes that differ.
TTextEdit NarrowedEdit(int32_t start, std::string_view old, std::string_view replacement) {
  const size_t shorter = std::min(old.size(), replacement.size());
  size_t prefix = 0;
  while (prefix < shorter && old[prefix] == replacement[prefix])
    ++prefix;
  size_t suffix = 0;
  while (suffix < shorter - prefix &&
         old[old.size() - 1 - suffix] == replacement[replacement.size() - 1 - suffix])
    ++suffix;
  return {start + static_cast<int32_t>(prefix), static_cast<int32_t>(old.size() - prefix - suffix),
          std::string(replacement.substr(prefix, replacement.size() - prefix - suffix))};
}

// A paragraph's content as justification sees it: a page break's form feed, then the text with trailing
// blanks removed and tabs expanded, and its width.
struct TJustifyLine {
  bool FormFeed = false;
  std::string_view Expanded;  // the content itself, or Storage when tabs had to be expanded
  std::string Storage;
  int32_t Columns = 0;
  bool Blank() const { return Expanded.empty(); }

  TJustifyLine() = default;
  TJustifyLine(const TJustifyLine&) = delete;  // a copy's view would still point into the original
  TJustifyLine& operator=(const TJustifyLine&) = delete;
};

// Line is filled in place: its view may point into its own storage.
void PrepareLine(std::string_view content, int32_t tabWidth, TJustifyLine& line) {
  size_t end = content.size();
  while (end > 0 && IsBlank(content[end - 1]))
    --end;
  content = content.substr(0, end);
  line.FormFeed = !content.empty() && content.front() == kFormFeed;
  if (content.find('\t') != std::string_view::npos) {
    line.Storage = ExpandTabs(content, 0, static_cast<int32_t>(content.size()), 0, tabWidth);
    line.Expanded = line.Storage;
  } else {
    line.Expanded = content.substr(line.FormFeed ? 1 : 0);
  }
  line.Columns = CharacterCount(line.Expanded);
}

// Nothing but blanks, after the form feed of a page break.
bool ParagraphIsBlank(std::string_view content) {
  const size_t from = !content.empty() && content.front() == kFormFeed ? 1 : 0;
  for (size_t i = from; i < content.size(); ++i)
    if (!IsBlank(content[i]))
      return false;
  return true;
}

}  // namespace

int32_t ReflowThreshold(int64_t size, int32_t lineCount) {
  if (lineCount <= 0)
    return 0;
  return static_cast<int32_t>(size / lineCount * 3 / 4);
}

TRewrite ReflowEdits(std::string_view text, int32_t threshold, const TProgressCheck& progress) {
  TRewrite result;
  TProgressGate gate(progress);
  TParagraphSpan previous = ParagraphAt(text, 0);
  while (!previous.Last()) {
    if (!gate.Passed(previous.Next)) {
      result.Stopped = true;
      return result;
    }
    const TParagraphSpan next = ParagraphAt(text, previous.Next);
    const std::string_view content =
        text.substr(static_cast<size_t>(previous.Start), static_cast<size_t>(previous.ContentLength()));
    const bool keep = next.ContentLength() == 0 || content.empty() ||
                      previous.Next - previous.Start <= threshold ||
                      StartsOwnLine(text[static_cast<size_t>(next.Start)]);
    if (!keep) {
      const bool joined = IsBlank(content.back()) || EndsInWordHyphen(content);
      result.Edits.push_back({previous.End, previous.Next - previous.End, joined ? std::string() : " "});
    }
    previous = next;
  }
  return result;
}

std::string JustifyLine(std::string_view line, int32_t columns, int32_t width) {
  const size_t indentEnd = std::min(line.find_first_not_of(' '), line.size());
  const auto spaces = static_cast<int64_t>(
      std::count(line.begin() + static_cast<std::ptrdiff_t>(indentEnd), line.end(), ' '));
  if (spaces == 0 || columns >= width)
    return std::string(line);
  const int64_t extra = width - columns;
  std::string out;
  out.reserve(line.size() + static_cast<size_t>(extra));
  // Counted from the end of the line, the k-th space receives what brings the total given out to the
  // spaces from the last one up to it to the rounded running target k * extra / spaces.
  int64_t spaceFromEnd = spaces;
  size_t copied = 0;
  for (size_t i = indentEnd; i < line.size(); ++i) {
    if (line[i] != ' ')
      continue;
    out.append(line.substr(copied, i + 1 - copied));
    copied = i + 1;
    const int64_t upToHere = RoundHalfEven(spaceFromEnd * extra, spaces);
    const int64_t upToNext = RoundHalfEven((spaceFromEnd - 1) * extra, spaces);
    out.append(static_cast<size_t>(upToHere - upToNext), ' ');
    --spaceFromEnd;
  }
  out.append(line.substr(copied));
  return out;
}

TRewrite JustifyEdits(std::string_view text, const TJustifySettings& settings,
                      const TProgressCheck& progress) {
  TRewrite result;
  if (settings.Width <= 0)
    return result;
  const int32_t least = settings.Width * 4 / 5;
  const int32_t tabWidth = std::max(settings.TabWidth, 1);
  TProgressGate gate(progress);
  TJustifyLine line;
  TParagraphSpan paragraph = ParagraphAt(text, 0);
  for (;;) {
    if (!gate.Passed(paragraph.Start)) {
      result.Stopped = true;
      return result;
    }
    const bool last = paragraph.Last();
    const TParagraphSpan next = last ? TParagraphSpan{} : ParagraphAt(text, paragraph.Next);
    // The last line of a block (the next line is blank or missing) keeps its ragged end.
    const bool endsBlock = last ? settings.NextIsBlank
                                : ParagraphIsBlank(text.substr(static_cast<size_t>(next.Start),
                                                               static_cast<size_t>(next.ContentLength())));
    const std::string_view content =
        text.substr(static_cast<size_t>(paragraph.Start), static_cast<size_t>(paragraph.ContentLength()));
    if (!endsBlock && !content.empty()) {
      PrepareLine(content, tabWidth, line);
      if (!line.Blank() && line.Columns >= least && line.Columns < settings.Width) {
        std::string justified = JustifyLine(line.Expanded, line.Columns, settings.Width);
        if (justified.size() != line.Expanded.size()) {
          if (line.FormFeed)
            justified.insert(justified.begin(), kFormFeed);
          result.Edits.push_back(NarrowedEdit(paragraph.Start, content, justified));
        }
      }
    }
    if (last)
      return result;
    paragraph = next;
  }
}

int32_t WidestLine(std::string_view text, int32_t tabWidth) {
  int32_t widest = 0;
  tabWidth = std::max(tabWidth, 1);
  for (TParagraphSpan paragraph = ParagraphAt(text, 0);; paragraph = ParagraphAt(text, paragraph.Next)) {
    const std::string_view content =
        text.substr(static_cast<size_t>(paragraph.Start), static_cast<size_t>(paragraph.ContentLength()));
    widest = std::max(widest, ColumnOfOffset(content, paragraph.ContentLength(), tabWidth));
    if (paragraph.Last())
      return widest;
  }
}

}  // namespace velmora::editor
