// What the clip frame does to a clip's texts when the user picks another kind: a text becomes a
// before-and-after pair split where the caret stands, and a pair becomes one text again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::model {
class TClip;
}

namespace velmora::shell {

struct TBeforeAfter {
  std::string Before;
  std::string After;
};

// The text before the caret and the text from it; with the caret at either end (or beyond), the whole
// text before and nothing after. A caret inside a character splits before that character.
TBeforeAfter SplitAtCaret(std::string_view text, size_t caretByte);
// Before and after as one text, with CR LF between them when both hold text.
std::string JoinBeforeAfter(std::string_view before, std::string_view after);

// Sets the clip's kind, moving its text into before and after (split at CaretByte) or back, and calls
// Changed. The caller marks the collection modified and clears the editors' undo histories.
void ChangeClipKind(model::TClip& clip, uint8_t kind, size_t caretByte);

// The size the status bar shows for a clip: the bytes of its text, or of before and after together.
size_t ClipTextSize(const model::TClip& clip);

}  // namespace velmora::shell
