/*
 * Moves a clip's text between one text and a before-and-after pair. SplitAtCaret and
 * JoinBeforeAfter do the two directions for ChangeClipKind, and ClipTextSize measures whichever
 * form the clip has.
 */
#include "shell/ClipKindChange.h"

#include "model/Clip.h"
#include "model/Utf8.h"

namespace velmora::shell {

TBeforeAfter SplitAtCaret(std::string_view text, size_t caretByte) {
  // A caret inside a UTF-8 character moves back to that character's start.
  size_t cut = caretByte >= text.size() ? text.size() : model::Utf8CharStart(text, caretByte);
  // CR LF is one line break: never leave its halves on either side.
  if (cut > 0 && cut < text.size() && text[cut - 1] == '\r' && text[cut] == '\n')
    --cut;
  // A cut at 0 also leaves After empty.
  if (cut == 0 || cut >= text.size())
    return {std::string(text), {}};
  return {std::string(text.substr(0, cut)), std::string(text.substr(cut))};
}

std::string JoinBeforeAfter(std::string_view before, std::string_view after) {
  if (before.empty())
    return std::string(after);
  if (after.empty())
    return std::string(before);
  std::string joined;
  joined.reserve(before.size() + 2 + after.size());
  // Example: "a" and "b" give "a\r\nb".
  joined.append(before).append("\r\n").append(after);
  return joined;
}

void ChangeClipKind(model::TClip& clip, uint8_t kind, size_t caretByte) {
  const uint8_t old = clip.Kind();
  // Text moves only when the kind crosses into or out of the before-and-after kind; any other
  // change just sets the kind.
  if (kind == model::kBeforeAfterText && old != model::kBeforeAfterText) {
    TBeforeAfter parts = SplitAtCaret(clip.Text(), caretByte);
    clip.SetBeforeText(parts.Before);
    clip.SetAfterText(parts.After);
    clip.SetText("");
  } else if (kind != model::kBeforeAfterText && old == model::kBeforeAfterText) {
    clip.SetText(JoinBeforeAfter(clip.BeforeText(), clip.AfterText()));
    clip.SetBeforeText("");
    clip.SetAfterText("");
  }
  clip.SetKind(kind);
  clip.Changed();
}

size_t ClipTextSize(const model::TClip& clip) {
  if (clip.Kind() == model::kBeforeAfterText)
    return clip.BeforeText().size() + clip.AfterText().size();
  return clip.Text().size();
}

}  // namespace velmora::shell
