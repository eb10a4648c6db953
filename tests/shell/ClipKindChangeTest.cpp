// Changing a clip's kind in the clip frame: the text is split where the caret stands, and joined back.
#include "shell/ClipKindChange.h"

#include <gtest/gtest.h>

#include "model/Clip.h"

namespace velmora::shell {
namespace {

TEST(ClipKindChangeTest, SplitAtCaret) {
  struct TCase {
    const char* text;
    size_t caret;
    const char* before;
    const char* after;
  };
  const TCase cases[] = {
      {"<b></b>", 3, "<b>", "</b>"},
      {"abc", 0, "abc", ""},        // caret at the start: everything before
      {"abc", 3, "abc", ""},        // at the end
      {"abc", 99, "abc", ""},       // beyond the end
      {"xé!", 2, "x", "é!"},        // inside "é": before the character
      {"a\r\nb", 2, "a", "\r\nb"},  // between CR and LF: before the line break
      {"", 0, "", ""},
  };
  for (const TCase& c : cases) {
    TBeforeAfter parts = SplitAtCaret(c.text, c.caret);
    EXPECT_EQ(parts.Before, c.before) << c.text << " at " << c.caret;
    EXPECT_EQ(parts.After, c.after) << c.text << " at " << c.caret;
  }
}

TEST(ClipKindChangeTest, JoinBeforeAfter) {
  EXPECT_EQ(JoinBeforeAfter("<b>", "</b>"), "<b>\r\n</b>");
  EXPECT_EQ(JoinBeforeAfter("", "</b>"), "</b>");
  EXPECT_EQ(JoinBeforeAfter("<b>", ""), "<b>");
  EXPECT_EQ(JoinBeforeAfter("", ""), "");
}

TEST(ClipKindChangeTest, RoundTripThroughBeforeAndAfter) {
  model::TClip clip(model::kPlainText, "<i>text</i>");
  ChangeClipKind(clip, model::kBeforeAfterText, 3);
  EXPECT_EQ(clip.Kind(), model::kBeforeAfterText);
  EXPECT_EQ(clip.Text(), "");
  EXPECT_EQ(clip.BeforeText(), "<i>");
  EXPECT_EQ(clip.AfterText(), "text</i>");
  EXPECT_EQ(ClipTextSize(clip), 11u);

  ChangeClipKind(clip, model::kPlainText, 0);
  EXPECT_EQ(clip.Text(), "<i>\r\ntext</i>");
  EXPECT_EQ(clip.BeforeText(), "");
  EXPECT_EQ(clip.AfterText(), "");

  // Between kinds other than before-and-after only the kind changes.
  ChangeClipKind(clip, model::kBinaryData, 0);
  EXPECT_EQ(clip.Kind(), model::kBinaryData);
  EXPECT_EQ(clip.Text(), "<i>\r\ntext</i>");
}

}  // namespace
}  // namespace velmora::shell
