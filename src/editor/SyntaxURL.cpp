// URL and e-mail colouring over the linear link scanner.
#include "editor/SyntaxURL.h"

#include <algorithm>

#include "editor/EditorViewHost.h"
#include "editor/LinkMatcher.h"
#include "editor/QvEditorData.h"
#include "editor/TextMeasurer.h"

namespace velmora::editor {

namespace {

// Progress is reported after every this many bytes scanned.
constexpr int32_t kProgressStep = 1 << 16;

}  // namespace

TSyntaxParserURL::TSyntaxParserURL() {
  FColorPlain.SpellCheck = true;
  FColorURL.FGColor = FColorMail.FGColor = TColor{0xFF0000};  // pure blue
  FColorURL.Style = FColorMail.Style = kStyleUnderline;
  FColorURL.Cursor = FColorMail.Cursor = TCursorKind::HandPoint;
}

const TSyntaxColor& TSyntaxParserURL::GetColor(int kind) const {
  switch (kind) {
    case kURL:
      return FColorURL;
    case kMail:
      return FColorMail;
    default:
      return FColorPlain;
  }
}

std::string TSyntaxParserURL::GetKindName(int kind) const {
  switch (kind) {
    case kPlain:
      return "Plain text";
    case kURL:
      return "URL";
    case kMail:
      return "email address";
    default:
      return {};
  }
}

void TSyntaxParserURL::ApplyColors(const TSyntaxColors& scheme) {
  FColorPlain.Assign(scheme.GetColors(TSyntaxColors::kPlainText));
  FColorURL.Assign(scheme.GetColors(TSyntaxColors::kLink));
  FColorMail.Assign(scheme.GetColors(TSyntaxColors::kLink));
}

void TSyntaxParserURL::Parse(int32_t& from, int32_t& to, int32_t limit, bool pushPlainAtStart) {
  TSyntaxData* syntax = SyntaxData();
  const TQvEditorData* data = EditorData();
  if (!syntax || !data)
    return;
  // To is clipped to Limit and the last byte, then From is clamped into 0..To. Example: a 10-byte
  // text with From 4, To 50 and Limit 20 gives To 9; an empty text gives To -1 and From 0, and the
  // parse returns.
  to = std::min({to, limit, data->Size() - 1});
  from = std::clamp(from, 0, std::max(to, 0));
  if (to < from)
    return;
  const std::string_view text = data->RangeView(from, to - from + 1);
  // Progress is reported only for a full parse of more than kProgressThreshold bytes, so small and
  // incremental parses never report.
  TProgressSink* progress = FullParse() && to - from + 1 > kProgressThreshold ? Progress() : nullptr;
  if (progress)
    progress->ProgressStart(kProgressId, to - from + 1, true);
  // The scanner sees only the span, so every match offset is relative to From and is shifted by it
  // when pushed.
  TLinkScanner scanner(text);
  TLinkMatch match;
  int32_t previousEnd = 0;
  int32_t nextReport = kProgressStep;
  bool any = false;
  if (pushPlainAtStart)
    syntax->Push(kPlain, from);
  while (scanner.Next(match)) {
    // Plain text is pushed between two links only when a gap separates them. A link at the span's
    // very start replaces the plain range from PushPlainAtStart, since Push replaces a pending
    // range at the same start.
    if (any && previousEnd < match.Start)
      syntax->Push(kPlain, from + previousEnd);
    syntax->Push(match.Kind == TLinkKind::Url ? kURL : kMail, from + match.Start);
    previousEnd = match.End;
    any = true;
    // Progress is checked only once match ends pass the next step; e.g. a match ending at 70000
    // reports and moves the next report to 135536. A false from the sink marks the parse aborted
    // and stops scanning, leaving the ranges pushed so far.
    if (progress && match.End >= nextReport) {
      nextReport = match.End + kProgressStep;
      if (!progress->ProgressUpdate(match.End)) {
        SetAborted();
        break;
      }
    }
  }
  // Plain text after the last link is pushed only when bytes remain inside the span.
  if (any && from + previousEnd <= to)
    syntax->Push(kPlain, from + previousEnd);
  if (progress)
    progress->ProgressStop();
}

bool TSyntaxParserURL::LinkAt(int32_t position, int& kind, std::string& text) const {
  const TSyntaxData* syntax = SyntaxData();
  const TQvEditorData* data = EditorData();
  if (!syntax || !data || position < 0 || position >= data->Size())
    return false;
  const int32_t index = syntax->IndexOf(position);
  kind = syntax->Kind(index);
  if (kind != kURL && kind != kMail)
    return false;
  const int32_t start = syntax->Start(index);
  // A range ends where the next one begins, or at the text's end for the last range, so the whole
  // link is taken even when Position lies in its middle.
  const int32_t end = index + 1 < syntax->RangeCount() ? syntax->Start(index + 1) : data->Size();
  text = data->GetRange(start, end - start);
  return true;
}

bool TSyntaxParserURL::Notify(TQvViewableEditor& editor, int32_t position, const TSyntaxParserEvent& onURL,
                              const TSyntaxParserEvent& onMail) const {
  int kind = kPlain;
  std::string text;
  if (!LinkAt(position, kind, text))
    return false;
  // A link with no handler set still counts as taken, so the editor's own handling is skipped on
  // it.
  const TSyntaxParserEvent& handler = kind == kURL ? onURL : onMail;
  if (handler)
    handler(editor, text);
  return true;
}

bool TSyntaxParserURL::Click(TQvViewableEditor& editor, int32_t position) {
  return Notify(editor, position, OnClickURL, OnClickMail);
}

bool TSyntaxParserURL::Hover(TQvViewableEditor& editor, int32_t position) {
  return Notify(editor, position, OnHintURL, OnHintMail);
}

}  // namespace velmora::editor
