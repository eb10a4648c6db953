// Edits in texts as users' files have them: lone CRs and LFs next to the breaks the editor adds, stray
// UTF-8 bytes that join when the text between them goes, tab widths and word wrap changed between an edit
// and its undo, and a selection left somewhere else than the caret.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EditingFixture.h"

namespace velmora::editor {
namespace {

using test::TEditingFixture;
using test::TEditState;

using TStep = std::function<void(TEditingFixture&)>;

// Neither inside a valid UTF-8 sequence nor between the CR and the LF of one break.
bool OnBoundary(const TEditingFixture& f, int32_t position) {
  const std::string text = f.Text();
  if (position > 0 && position < static_cast<int32_t>(text.size()) && text[position - 1] == '\r' &&
      text[position] == '\n')
    return false;
  return f.data.CharKind(position) != TQvEditorData::kTrailByte;
}

// Undoing every step since Before restores it, and redoing them all restores the state now.
void ExpectRetraced(TEditingFixture& f, const TEditState& before) {
  const TEditState after = f.State();
  f.UndoAll();
  EXPECT_EQ(f.State(), before);
  f.RedoAll();
  EXPECT_EQ(f.State(), after);
}

TEST(EditingHostileText, ABreakTheEditorAddsNextToALoneCrOrLfAddsOneLine) {
  struct TCase {
    const char* Name;
    std::string Text;
    int32_t Caret;
    TStep Operation;
    std::string Expected;
    int32_t SelStart = -1;  // a selection from here to the caret
  };
  const TCase cases[] = {
      {"Enter after a lone CR in LF text", "\n\r", 2, [](auto& f) { f.engine.NewLine(); }, "\n\r\r\n"},
      {"Enter before a lone LF in CR text", "a\rb\rc\n", 5, [](auto& f) { f.engine.NewLine(); },
       "a\rb\rc\r\n\n"},
      {"Enter with auto-indent before a lone LF in CR text", "a\rb\r\tc\n", 6,
       [](auto& f) {
         f.engine.SetOptions(editAutoIndent);
         f.engine.NewLine();
       },
       "a\rb\r\tc\r\t\n"},
      {"a page break after a lone CR in LF text", "x\n\n\r", 4, [](auto& f) { f.engine.InsertPageBreak(); },
       "x\n\n\r\r\n\f"},
      {"Enter over a selection that ends at a lone LF", "a\rb\rcd\n", 6, [](auto& f) { f.engine.NewLine(); },
       "a\rb\rc\r\n\n", 5},
      {"duplicating the empty line after a lone CR", "a\nb\n\r", 5, [](auto& f) { f.engine.DuplicateLine(); },
       "a\nb\n\r\r\n"},
      {"a column block's line appended after a lone CR", "ab\n\r", 1,
       [](auto& f) { f.engine.InsertColumnBlock("1\r\n2\r\n\r\n4"); }, "a1b\n 2\r\r\n 4"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditingFixture f;
    f.SetText(c.Text);
    f.Select(c.SelStart < 0 ? c.Caret : c.SelStart, c.Caret);
    const TEditState before = f.State();
    c.Operation(f);
    EXPECT_EQ(f.Text(), c.Expected);
    EXPECT_EQ(f.engine.ParagraphCount(), before.Lines.size() + 1);
    ExpectRetraced(f, before);
  }
}

TEST(EditingHostileText, TheCaretAndTheSelectionStayOnCharacterBoundariesAfterEdits) {
  struct TCase {
    const char* Name;
    std::string Text;
    TStep Setup;
    TStep Operation;
    std::string Expected;
    int32_t Caret;
  };
  const TCase cases[] = {
      {"Backspace joining a CR and an LF", "a\rX\nb", [](auto& f) { f.Place(3); },
       [](auto& f) { f.engine.Backspace(); }, "a\r\nb", 1},
      {"Delete joining a CR and an LF", "a\rX\nb", [](auto& f) { f.Place(2); },
       [](auto& f) { f.engine.DeleteChar(); }, "a\r\nb", 1},
      {"Backspace joining stray bytes into one character", "\xC3x\xA9", [](auto& f) { f.Place(2); },
       [](auto& f) { f.engine.Backspace(); }, "\xC3\xA9", 0},
      {"typing the trail byte of a stray lead byte", "\xE2\x82z", [](auto& f) { f.Place(2); },
       [](auto& f) { f.engine.InsertText("\xAC"); }, "\xE2\x82\xACz", 3},
      {"a persistent selection ending where a CR and an LF join", "a\rX\nb",
       [](auto& f) { f.SelectPersistent(0, 2, 3); }, [](auto& f) { f.engine.Backspace(); }, "a\r\nb", 3},
      {"a selection before an insert that completes a sequence", "a\xE2\x82",
       [](auto& f) { f.SelectPersistent(0, 2, 3); }, [](auto& f) { f.engine.InsertText("\xAC"); },
       "a\xE2\x82\xAC", 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditingFixture f;
    f.SetText(c.Text);
    c.Setup(f);
    const TEditState before = f.State();
    c.Operation(f);
    EXPECT_EQ(f.Text(), c.Expected);
    EXPECT_EQ(f.engine.CaretPos(), c.Caret);
    for (const int32_t position :
         {f.engine.CaretPos(), f.engine.GetSelStart(), f.engine.GetSelEnd(), f.engine.BlockAnchor()})
      EXPECT_TRUE(OnBoundary(f, position)) << "at " << position;
    ExpectRetraced(f, before);
  }
}

TEST(EditingHostileText, TheCaretKeptAcrossAReloadStandsOnABoundary) {
  const struct {
    std::string Old;
    std::string New;
  } cases[] = {{"ab\ncd", "a\r\ncd"}, {"abcd", "a\xE2\x82\xAC"}, {"abcd", "a\xE2\x82\xAC\xE2\x82\xAC"}};
  for (const auto& c : cases) {
    TEditingFixture f;
    f.SetText(c.Old);
    f.Place(2);
    f.engine.SetBlockAnchor();
    f.SetText(c.New);
    EXPECT_EQ(f.engine.CaretPos(), 1) << c.New;
    EXPECT_TRUE(OnBoundary(f, f.engine.GetSelStart()));
    EXPECT_TRUE(OnBoundary(f, f.engine.BlockAnchor()));
  }
}

TEST(EditingHostileText, RedoingAnOutdentUsesTheTabWidthItWasMadeWith) {
  TEditingFixture f;
  f.engine.SetTabWidth(4);
  f.SetText("\t\tx\ny");
  f.Select(0, 3);
  f.engine.OutdentSelection(4);
  EXPECT_EQ(f.Text(), "\tx\ny");
  f.undo.Undo();
  f.engine.SetTabWidth(2);  // an outdent of 4 columns would now take both tabs
  f.undo.Redo();
  EXPECT_EQ(f.Text(), "\tx\ny");
  f.undo.Undo();
  EXPECT_EQ(f.Text(), "\t\tx\ny");

  // Outdenting the blanks away between a lone CR and an LF joins them; undo parts them again.
  TEditingFixture g;
  g.SetText("\r\t\n");
  g.Select(1, 3);
  const TEditState before = g.State();
  g.engine.OutdentSelection(8);
  EXPECT_EQ(g.Text(), "\r\n");
  ExpectRetraced(g, before);
}

TEST(EditingHostileText, CutWithoutSelectionTakesTheCaretsParagraphAsCopyDoes) {
  TEditingFixture f;
  f.SetText("ab\ncd\nef");
  // Word wrap drops a column selection to its start, while the caret stays at its other end.
  f.Select(1, 4, true);
  f.engine.SetWordWrap(20);
  ASSERT_FALSE(f.engine.HasSelection());
  ASSERT_NE(f.engine.GetSelStart(), f.engine.CaretPos());
  ASSERT_TRUE(f.engine.CopyToClipboard(false));
  EXPECT_EQ(f.clipboard.Content.Text, "cd\r\n");
  f.clipboard.SetText({"", false});
  ASSERT_TRUE(f.engine.CutToClipboard(false));
  EXPECT_EQ(f.clipboard.Content.Text, "cd\r\n");
  EXPECT_EQ(f.Text(), "ab\nef");
}

TEST(EditingHostileText, OverwriteLeavesTheCaretBehindTheTypedCharacter) {
  struct TCase {
    const char* Name;
    std::string Text;
    int WordWrap;
    int32_t Caret;
    std::string Expected;
  };
  const TCase cases[] = {
      {"before a form feed that then starts the line", "ab\nc\fd", 0, 3, "ab\nX\fd"},
      {"at a soft-wrap start before a form feed", "abcdy\fefg", 4, 4, "abcdX\fefg"},
      {"a whole character at a soft-wrap start", "abcd\xC3\xA9\f", 4, 4, "abcdX\f"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditingFixture f;
    f.engine.SetWordWrap(c.WordWrap);
    f.SetText(c.Text);
    f.engine.SetOverwrite(true);
    f.Place(c.Caret);
    ASSERT_EQ(f.engine.CaretPos(), c.Caret);
    const TEditState before = f.State();
    f.engine.TypeChar("X");
    EXPECT_EQ(f.Text(), c.Expected);
    EXPECT_EQ(f.engine.CaretPos(), c.Caret + 1);
    ExpectRetraced(f, before);
  }
}

TEST(EditingHostileText, LayoutChangesKeepTheCaretsSideAndAreRetracedByUndoAndRedo) {
  TEditingFixture f;
  f.engine.SetWordWrap(4);
  f.SetText("abcdefgh\nxy");
  f.engine.SetUndo(nullptr);
  f.engine.SetCaretPosOnLine(4, 0);  // the end of the first display line
  f.engine.SetUndo(&f.undo);
  f.engine.SetTabWidth(2);
  EXPECT_EQ(f.engine.CaretLine(), 0);

  // A column selection goes when wrapping starts; undo and redo pass through that step.
  f.engine.SetWordWrap(0);
  f.Select(1, 11, true);
  const TEditState start = f.State();
  f.engine.SetWordWrap(4);
  EXPECT_FALSE(f.engine.HasSelection());
  f.engine.TypeChar("z");
  const TEditState end = f.State();
  f.engine.SetWordWrap(0);
  f.UndoAll();
  EXPECT_EQ(f.State(), start);
  f.engine.SetWordWrap(4);
  f.RedoAll();
  EXPECT_EQ(f.State(), end);
}

}  // namespace
}  // namespace velmora::editor
