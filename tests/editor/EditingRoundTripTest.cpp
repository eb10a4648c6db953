// Every editing operation, done, undone and redone: each row checks the text the operation makes, that
// undoing every step it recorded brings back the bytes, caret, selection and modified flag of before, and
// that redoing them brings back those of after. Add a row, not a test, for a new case.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EditingFixture.h"

namespace velmora::editor {
namespace {

using test::TEditingFixture;
using test::TEditState;

using TStep = std::function<void(TEditingFixture&)>;

// Builds a clip with only BeforeText and AfterText filled. The paste rows below expect two
// results: over a selection the pieces wrap it ("one two" with 4..7 selected gives "one
// <b>two</b>"), and at a bare caret they land side by side ("ab" at 1 gives "a<b></b>b").
TClipboardClip BeforeAfterClip(std::string before, std::string after) {
  TClipboardClip clip;
  clip.Kind = 3;
  clip.BeforeText = std::move(before);
  clip.AfterText = std::move(after);
  return clip;
}

// One table row. The test asserts that Setup left no undo step, so undoing everything Operation
// recorded must land exactly on the state Setup produced. Operation may make several engine calls
// and record several steps.
struct TRoundTrip {
  const char* Name;
  std::string Text;  // the text before, which counts as just loaded
  TStep Setup;       // caret, selection and settings, recorded nowhere
  TStep Operation;
  std::string Expected;  // the text after
};

// Each Expected value follows from its row. For example, "typing over a selection" selects 1..4 of
// "hello", so "ell" is replaced by "J", giving "hJo".
const TRoundTrip kRoundTrips[] = {
    {"typing a word", "ab", [](auto& f) { f.Place(1); },
     [](auto& f) {
       // Three typed characters may record one step or several; UndoAll and RedoAll take back and
       // replay however many there are.
       f.engine.TypeChar("x");
       f.engine.TypeChar("y");
       f.engine.TypeChar("z");
     },
     "axyzb"},
    {"typing over a selection", "hello", [](auto& f) { f.Select(1, 4); },
     [](auto& f) { f.engine.TypeChar("J"); }, "hJo"},
    {"overwrite replaces whole UTF-8 characters", "a\xC3\xA9 b",
     [](auto& f) {
       // Overwrite is set in Setup, so the mode change itself is never recorded. With the caret at
       // 1, "x" replaces the whole two-byte é and "y" replaces the space, which gives "axyb".
       f.engine.SetOverwrite(true);
       f.Place(1);
     },
     [](auto& f) {
       f.engine.TypeChar("x");
       f.engine.TypeChar("y");
     },
     "axyb"},
    {"overwrite at a line end inserts", "ab\ncd",
     [](auto& f) {
       // Caret 2 stands on the "\n", so the typed X is inserted before the break rather than
       // replacing it.
       f.engine.SetOverwrite(true);
       f.Place(2);
     },
     [](auto& f) { f.engine.TypeChar("X"); }, "abX\ncd"},
    {"new line with auto-indent", "  ab",
     [](auto& f) {
       // The indent of "  ab" is copied onto the new line. The text holds no break of its own, and
       // the row expects a CR LF break.
       f.engine.SetOptions(f.engine.Options() | editAutoIndent);
       f.Place(4);
     },
     [](auto& f) { f.engine.NewLine(); }, "  ab\r\n  "},
    {"new line in the text's own style", "a\nb", [](auto& f) { f.Place(1); },
     [](auto& f) { f.engine.NewLine(); }, "a\n\nb"},
    {"page break", "ab\r\ncd", [](auto& f) { f.Place(2); }, [](auto& f) { f.engine.InsertPageBreak(); },
     "ab\r\n\f\r\ncd"},
    {"indented insert", "  x", [](auto& f) { f.Place(2); }, [](auto& f) { f.engine.InsertIndented("a\nb"); },
     "  a\r\n  bx"},
    {"column block over a short line and past the end", "abcd\nx\nabcd", [](auto& f) { f.Place(2); },
     [](auto& f) { f.engine.InsertColumnBlock("12\n34\n56\n78"); }, "ab12cd\nx 34\nab56cd\n  78"},
    {"column block across a straddling tab", "abcdefgh\na\tb", [](auto& f) { f.Place(4); },
     [](auto& f) { f.engine.InsertColumnBlock("X\nY"); }, "abcdXefgh\na   Y\tb"},
    {"tab", "ab", [](auto& f) { f.Place(1); }, [](auto& f) { f.engine.TabKey(false); }, "a\tb"},
    {"tab as spaces to the next stop", "ab",
     [](auto& f) {
       // Options 0 drops editUseTabChars, so Tab fills with spaces to the next stop. From column 1
       // with tab width 8 that is seven spaces.
       f.engine.SetOptions(0);
       f.Place(1);
     },
     [](auto& f) { f.engine.TabKey(false); }, "a       b"},
    {"shift+tab back over blanks", "      x", [](auto& f) { f.Place(6); },
     [](auto& f) { f.engine.TabKey(true); }, "x"},
    {"block indent with tabs", "a\nb\nc", [](auto& f) { f.Select(0, 3); },
     [](auto& f) { f.engine.TabKey(false); }, "\ta\n\tb\nc"},
    {"block indent smaller than a tab", "a\nb",
     [](auto& f) {
       // An indent of 4 is below the tab width of 8, so each selected line gets four spaces even
       // though tabs are allowed.
       f.engine.SetIndentSize(4);
       f.Select(0, 3);
     },
     [](auto& f) { f.engine.TabKey(false); }, "    a\n    b"},
    {"block outdent", "\tab\n    cd\nx", [](auto& f) { f.Select(0, 8); },
     [](auto& f) { f.engine.TabKey(true); }, "ab\ncd\nx"},
    {"backspace twice", "abc", [](auto& f) { f.Place(3); },
     [](auto& f) {
       // The first backspace takes "c" and the second takes "b".
       f.engine.Backspace();
       f.engine.Backspace();
     },
     "a"},
    {"backspace joins a CR LF", "ab\r\ncd", [](auto& f) { f.Place(4); },
     [](auto& f) { f.engine.Backspace(); }, "abcd"},
    {"backspace after a page break", "ab\r\n\fcd", [](auto& f) { f.Place(5); },
     [](auto& f) { f.engine.Backspace(); }, "abcd"},
    {"backspace takes a UTF-8 character", "a\xC3\xA9", [](auto& f) { f.Place(3); },
     [](auto& f) { f.engine.Backspace(); }, "a"},
    {"backspace takes one invalid byte", "a\xFF\xFE", [](auto& f) { f.Place(3); },
     [](auto& f) { f.engine.Backspace(); }, "a\xFF"},
    {"delete takes a UTF-8 character", "a\xC3\xA9z", [](auto& f) { f.Place(1); },
     [](auto& f) { f.engine.DeleteChar(); }, "az"},
    {"delete takes a break and the page break after it", "ab\r\n\fcd", [](auto& f) { f.Place(2); },
     [](auto& f) { f.engine.DeleteChar(); }, "abcd"},
    {"delete line", "ab\ncd\nef", [](auto& f) { f.Place(4); }, [](auto& f) { f.engine.DeleteLine(); },
     "ab\nef"},
    {"delete selection", "hello world", [](auto& f) { f.Select(2, 7); },
     [](auto& f) { f.engine.DeleteSelection(); }, "heorld"},
    {"delete column selection with straddling tabs", "ab\tcd\nabcdefghij\nx\n\tz",
     [](auto& f) {
       // Recording is switched off while the column selection is built from moves, so no caret
       // step is recorded, then it is switched back on. Deleting columns 1-3 splits the straddling
       // tabs into spaces so later columns keep their place: "ab\tcd" becomes "a" plus four spaces
       // plus "cd", and "\tz" keeps column 0 and columns 4-7 as five spaces. The line "x" ends
       // before the block and stays as it is.
       f.engine.SetUndo(nullptr);
       f.engine.SetCaretPos(10);
       f.engine.SetSelection(1, 10, true);
       f.engine.MoveDown(false, true, true, false);
       f.engine.MoveDown(false, true, true, false);
       f.engine.SetUndo(&f.undo);
     },
     [](auto& f) { f.engine.DeleteSelection(); }, "a    cd\naefghij\nx\n     z"},
    {"a selection starting between CR and LF takes the whole break", "a\r\nb",
     [](auto& f) { f.Select(2, 4); }, [](auto& f) { f.engine.DeleteSelection(); }, "a"},
    {"a caret put between CR and LF types after the break", "a\r\nb", [](auto& f) { f.Place(2); },
     [](auto& f) { f.engine.TypeChar("x"); }, "a\r\nxb"},
    {"delete to line start", "abc def", [](auto& f) { f.Place(5); },
     [](auto& f) { f.engine.DeleteToLineStart(); }, "ef"},
    {"delete to line end", "abc def\nx", [](auto& f) { f.Place(2); },
     [](auto& f) { f.engine.DeleteToLineEnd(); }, "ab\nx"},
    {"delete to line end clears the selection", "abc def\nx", [](auto& f) { f.Select(1, 2); },
     [](auto& f) { f.engine.DeleteToLineEnd(); }, "ab\nx"},
    {"delete to word start", "abc def", [](auto& f) { f.Place(6); },
     [](auto& f) { f.engine.DeleteToWordStart(); }, "abc f"},
    {"delete to word end", "abc def", [](auto& f) { f.Place(1); },
     [](auto& f) { f.engine.DeleteToWordEnd(); }, "adef"},
    {"duplicate line", "ab\ncd", [](auto& f) { f.Place(1); }, [](auto& f) { f.engine.DuplicateLine(); },
     "ab\nab\ncd"},
    {"duplicate the last line", "ab\ncd", [](auto& f) { f.Place(4); },
     [](auto& f) { f.engine.DuplicateLine(); }, "ab\ncd\ncd"},
    {"duplicate selection", "abc", [](auto& f) { f.Select(0, 2); },
     [](auto& f) { f.engine.DuplicateSelection(2); }, "ababc"},
    {"duplicate column selection", "ab\ncd", [](auto& f) { f.Select(0, 4, true); },
     [](auto& f) { f.engine.DuplicateSelection(0); }, "aab\nccd"},
    {"move selection forward", "abc def", [](auto& f) { f.Select(0, 3); },
     [](auto& f) { f.engine.MoveSelectionTo(7); }, " defabc"},
    {"move selection back", "abc def", [](auto& f) { f.Select(4, 7); },
     [](auto& f) { f.engine.MoveSelectionTo(0); }, "defabc "},
    {"move a column block keeps every line", "12ab\n34cd\n56ef", [](auto& f) { f.Select(0, 12, true); },
     [](auto& f) { f.engine.MoveSelectionTo(4); }, "ab12\ncd34\nef56"},
    {"cut", "ab\ncd", [](auto& f) { f.Select(0, 1); }, [](auto& f) { f.engine.CutToClipboard(false); },
     "b\ncd"},
    {"cut without a selection takes the paragraph", "ab\ncd", [](auto& f) { f.Place(1); },
     [](auto& f) { f.engine.CutToClipboard(false); }, "cd"},
    {"paste in the text's break style", "x\r\ny",
     [](auto& f) {
       // The clipboard holds an LF break, but the text uses CR LF, so the paste writes CR LF.
       f.clipboard.SetText({"a\nb", false});
       f.Place(1);
     },
     [](auto& f) { f.engine.Paste(false); }, "xa\r\nb\r\ny"},
    {"paste a column block past the last line", "ab\ncd",
     [](auto& f) {
       // A column clip with three lines on a two-line text. The third line becomes a new line
       // padded with one space up to the caret's column 1. The clip's trailing CR LF adds no
       // further line.
       f.clipboard.SetText({"1\r\n2\r\n3\r\n", true});
       f.Place(1);
     },
     [](auto& f) { f.engine.Paste(false); }, "a1b\nc2d\n 3"},
    {"paste swapping with the selection", "abc",
     [](auto& f) {
       // Paste(true) swaps with the selection: the selected "a" is replaced by "X".
       f.clipboard.SetText({"X", false});
       f.Select(0, 1);
     },
     [](auto& f) { f.engine.Paste(true); }, "Xbc"},
    {"before-and-after clip around the selection", "one two",
     [](auto& f) {
       // The selected "two" is wrapped by the clip's pieces.
       f.clipboard.PutClip(BeforeAfterClip("<b>", "</b>"));
       f.Select(4, 7);
     },
     [](auto& f) { f.engine.Paste(false); }, "one <b>two</b>"},
    {"before-and-after clip at the caret", "ab",
     [](auto& f) {
       // With no selection, the before and after pieces are inserted next to each other at the
       // caret.
       f.clipboard.PutClip(BeforeAfterClip("<b>", "</b>"));
       f.Place(1);
     },
     [](auto& f) { f.engine.Paste(false); }, "a<b></b>b"},
    {"indented clip", "  z",
     [](auto& f) {
       // Only Indent and Text are set. The clip's second line gets the caret's two-column indent,
       // and the break comes out as CR LF.
       TClipboardClip clip;
       clip.Indent = true;
       clip.Text = "x\ny";
       f.clipboard.PutClip(clip);
       f.Place(2);
     },
     [](auto& f) { f.engine.Paste(false); }, "  x\r\n  yz"},
    {"replacing the selection", "hello", [](auto& f) { f.Select(1, 3); },
     [](auto& f) { f.engine.SetSelText("EE"); }, "hEElo"},
    {"overwrite running on past the line end", "ab\ncd",
     [](auto& f) {
       // In overwrite mode, "x" replaces "b". The caret then stands on the break, so "y" is
       // inserted before the "\n" rather than consuming it.
       f.engine.SetOverwrite(true);
       f.Place(1);
     },
     [](auto& f) {
       f.engine.TypeChar("x");
       f.engine.TypeChar("y");
     },
     "axy\ncd"},
    {"typing keeps a persistent selection", "hello", [](auto& f) { f.SelectPersistent(0, 2, 4); },
     [](auto& f) { f.engine.TypeChar("!"); }, "hell!o"},
    {"backspace keeps a persistent selection elsewhere", "hello",
     [](auto& f) { f.SelectPersistent(0, 2, 5); }, [](auto& f) { f.engine.Backspace(); }, "hell"},
    {"backspace keeps a selection ending at the caret", "abcdef",
     [](auto& f) { f.SelectPersistent(3, 5, 5); }, [](auto& f) { f.engine.Backspace(); }, "abcdf"},
    {"backspace of a tab before a form feed", "\t\f", [](auto& f) { f.Place(1); },
     [](auto& f) { f.engine.Backspace(); }, "\f"},
    {"a new line before a form feed", "ab\f", [](auto& f) { f.Place(2); },
     [](auto& f) { f.engine.NewLine(); }, "ab\r\n\f"},
    {"replacing a selection that ends before a page break", "a\nxy\n\fb", [](auto& f) { f.Select(2, 5); },
     [](auto& f) { f.engine.SetSelText("Q\n"); }, "a\nQ\n\fb"},
    {"paste selects the text with a persistent selection", "ab",
     [](auto& f) {
       // With persistent selection, the paste leaves the pasted text selected. The before and
       // after states compare that selection as well as the text.
       f.engine.SetOptions(f.engine.Options() | editPersistentSelection);
       f.clipboard.SetText({"xyz", false});
       f.Place(1);
     },
     [](auto& f) { f.engine.Paste(false); }, "axyzb"},
    {"a pasted block ending where a soft wrap meets a form feed", "\xC3\xA9 \r\nbcbc\xC3\xA9",
     [](auto& f) {
       // Word wrap 6 and a one-line column block "\t\f" put the end of the paste where a soft wrap
       // meets a form feed. Undo and redo must still restore the caret and selection there.
       f.engine.SetWordWrap(6);
       f.clipboard.SetText({"\t\f", true});
       f.SelectPersistent(8, 8, 8);
     },
     [](auto& f) { f.engine.Paste(false); }, "\xC3\xA9 \r\nbcb\t\fc\xC3\xA9"},
    {"backspace and delete in wrapped text", "ab cd ef gh",
     [](auto& f) {
       // The caret at 3 follows the space. Backspace removes the space, leaving the caret at 2,
       // and delete then removes "c", giving "abd ef gh".
       f.engine.SetWordWrap(5);
       f.Place(3);
     },
     [](auto& f) {
       f.engine.Backspace();
       f.engine.DeleteChar();
     },
     "abd ef gh"},
    {"delete a wrapped display line", "ab cd ef gh",
     [](auto& f) {
       // With wrap 5, DeleteLine removes only the display line "cd " that holds caret 4, not the
       // whole paragraph.
       f.engine.SetWordWrap(5);
       f.Place(4);
     },
     [](auto& f) { f.engine.DeleteLine(); }, "ab ef gh"},
    {"duplicate the last line of CR LF text", "ab\r\ncd", [](auto& f) { f.Place(5); },
     [](auto& f) { f.engine.DuplicateLine(); }, "ab\r\ncd\r\ncd"},
    {"paste a before-and-after clip swapping with the selection", "one two",
     [](auto& f) {
       // Swapping with a before-and-after clip replaces the selected "two" with the two pieces,
       // "[]", instead of wrapping it.
       f.clipboard.PutClip(BeforeAfterClip("[", "]"));
       f.Select(4, 7);
     },
     [](auto& f) { f.engine.Paste(true); }, "one []"},
};

// Runs every row on a fresh fixture, so no state carries over between rows.
TEST(EditingRoundTrip, EveryOperationUndoesAndRedoesExactly) {
  for (const TRoundTrip& row : kRoundTrips) {
    SCOPED_TRACE(row.Name);
    TEditingFixture f;
    f.SetText(row.Text);
    row.Setup(f);
    const TEditState before = f.State();
    // Confirms that Setup recorded nothing; otherwise UndoAll would go back past the state
    // captured as before.
    ASSERT_EQ(f.undo.UndoCount(), 0u);
    row.Operation(f);
    const TEditState after = f.State();
    EXPECT_EQ(after.Text, row.Expected);
    // The row's text counts as just loaded, so every operation must leave the text marked
    // modified, and UndoAll must clear the flag again.
    EXPECT_TRUE(after.Modified);
    ASSERT_GT(f.undo.UndoCount(), 0u);

    // The comparison covers the whole state (bytes, caret, selection and modified flag), not just
    // the text.
    f.UndoAll();
    EXPECT_EQ(f.State(), before);
    f.RedoAll();
    EXPECT_EQ(f.State(), after);
    f.UndoAll();  // a second time, from the redone state
    EXPECT_EQ(f.State(), before);
  }
}

}  // namespace
}  // namespace velmora::editor
