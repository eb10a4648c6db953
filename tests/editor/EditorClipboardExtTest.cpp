// The editor's clipboard formats on the in-memory platform clipboard: what a copy puts there, what a paste
// reads back, and how a damaged or short "Text with binary characters" block falls back to plain text.
#include <gtest/gtest.h>

#include <string>

#include "EditingFixture.h"
#include "editor/EditorClipboardExt.h"
#include "model/Errors.h"
#include "platform/ClipboardFormats.h"
#include "platform/fake/FakeClipboard.h"

namespace velmora::editor {
namespace {

using namespace std::string_literals;

constexpr platform::TClipboardOwner kThisProgram = 1;

struct TPortFixture {
  platform::TFakeClipboard platform;
  exchange::TClipboardExt clipboard{platform, kThisProgram};
  TEditorClipboardExt port{clipboard};

  const std::string* Block(std::string_view format) const { return platform.Peek(format); }
};

TEST(EditorClipboardExt, CopyPutsTextBinaryTextColumnAndIgnoreMarkers) {
  struct TCase {
    const char* Name;
    std::string Text;
    bool Column;
    std::string StandardText;  // what other programs read
    bool Binary;               // the whole bytes under "Text with binary characters"
  };
  const TCase cases[] = {
      {"plain UTF-8 text", "gr\xC3\xBC\xC3\x9F\r\n", false, "gr\xC3\xBC\xC3\x9F\r\n", false},
      {"a NUL byte cuts the standard text", "a\0b"s, false, "a", true},
      {"invalid UTF-8 keeps its bytes", "a\xFF", false, "a\xFF", true},
      {"a column block", "ab\r\ncd\r\n", true, "ab\r\ncd\r\n", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPortFixture f;
    ASSERT_TRUE(f.port.SetText({c.Text, c.Column}));
    ASSERT_NE(f.Block(platform::kTextFormat), nullptr);
    EXPECT_EQ(*f.Block(platform::kTextFormat), c.StandardText);
    EXPECT_EQ(f.Block(platform::kBinaryTextFormat) != nullptr, c.Binary);
    EXPECT_EQ(f.Block(platform::kColumnSelectionFormat) != nullptr, c.Column);
    EXPECT_NE(f.Block(platform::kIgnoreFormat), nullptr);
    EXPECT_FALSE(f.platform.IsOpen());

    TClipboardText back;
    ASSERT_TRUE(f.port.GetText(back));
    EXPECT_EQ(back.Text, c.Text);  // every byte comes back
    EXPECT_EQ(back.ColumnBlock, c.Column);
  }
}

TEST(EditorClipboardExt, AnUnusableBinaryTextBlockFallsBackToThePlainText) {
  struct TCase {
    const char* Name;
    std::string Block;
  };
  const TCase cases[] = {
      {"count larger than the block", "\x09\0\0\0abc"s},
      {"count of zero", "\0\0\0\0abc"s},
      {"negative count", "\xFF\xFF\xFF\xFF"s},
      {"shorter than a count", "\x01\0"s},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPortFixture f;
    ASSERT_TRUE(f.platform.PutFromOtherApplication({{std::string(platform::kTextFormat), "plain"},
                                                    {std::string(platform::kBinaryTextFormat), c.Block}}));
    TClipboardText text;
    ASSERT_TRUE(f.port.GetText(text));
    EXPECT_EQ(text.Text, "plain");
  }
}

TEST(EditorClipboardExt, TheProgramsOwnClipsAreReadWithKindIndentAndTexts) {
  TPortFixture f;
  TClipboardClip clip;
  EXPECT_FALSE(f.port.GetClip(clip));  // nothing there

  model::TClip beforeAfter(model::kBeforeAfterText, "");
  beforeAfter.SetBeforeText("<b>");
  beforeAfter.SetAfterText("</b>");
  beforeAfter.SetIndent(true);
  f.clipboard.CopyClip(beforeAfter);
  ASSERT_TRUE(f.port.GetClip(clip));
  EXPECT_EQ(clip.Kind, model::kBeforeAfterText);
  EXPECT_TRUE(clip.Indent);
  EXPECT_EQ(clip.BeforeText, "<b>");
  EXPECT_EQ(clip.AfterText, "</b>");

  // A damaged record is reported, not read.
  ASSERT_TRUE(f.platform.PutFromOtherApplication({{std::string(platform::kClipFormat), "\x1b\0\0\0"s}}));
  EXPECT_THROW(f.port.GetClip(clip), EVelmoraError);
}

TEST(EditorClipboardExt, AnEngineCopiesAndPastesBinaryTextAndColumnBlocksThroughThePort) {
  TPortFixture port;
  test::TEditingFixture f;
  f.engine.SetClipboard(&port.port);
  f.SetText("a\0b\nxy\nzw"s);
  f.Select(0, 3);
  ASSERT_TRUE(f.engine.CopyToClipboard(false));
  f.Place(9);
  ASSERT_TRUE(f.engine.Paste(false));
  EXPECT_EQ(f.Text(), "a\0b\nxy\nzwa\0b"s);

  f.SetText("ab\ncd");
  f.Select(0, 4, true);  // column 0 of both lines
  ASSERT_TRUE(f.engine.CopyToClipboard(false));
  EXPECT_NE(port.Block(platform::kColumnSelectionFormat), nullptr);
  f.Place(5);
  ASSERT_TRUE(f.engine.Paste(false));
  EXPECT_EQ(f.Text(), "ab\ncda\n  c");  // one line past the end of the text, at the same column
}

}  // namespace
}  // namespace velmora::editor
