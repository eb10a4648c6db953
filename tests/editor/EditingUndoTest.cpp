// What one undo step is while editing: typed words and runs of deletions, the modified flag at the saved
// state, redo after caret moves, and the cases where a careless undo would lose or corrupt text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "editor/QvEditorUndoGroups.h"
#include "editor/QvEditorUndoMegaUpdate.h"
#include "model/Errors.h"

namespace velmora::editor {
namespace {

using test::TEditingFixture;
using TSteps = std::vector<std::string>;

// A typed word is one undo step whose description quotes the word. A caret move between typed
// characters ends that step.
TEST(EditingUndo, ATypedWordIsOneStepAndACaretMoveBetweenWordsSplitsThem) {
  TEditingFixture f;
  f.SetText("");
  for (const char* ch : {"a", "b", "c"})
    f.engine.TypeChar(ch);
  ASSERT_EQ(f.undo.UndoCount(), 1u);  // the caret shifts of the inserts recorded nothing
  EXPECT_EQ(f.undo.UndoItem(0)->GetDescription(), "typing \"abc\"");
  f.undo.Undo();
  EXPECT_EQ(f.Text(), "");

  // Clear empties the history, so the counts below start from zero.
  f.undo.Clear();
  f.SetText("xy");
  f.Place(0);
  f.engine.TypeChar("a");
  // The two right arrows carry the caret from 1 past "xy" to 3, so "b" lands at the end.
  f.engine.MoveRight(false, false, false);
  f.engine.MoveRight(false, false, false);
  f.engine.TypeChar("b");
  EXPECT_EQ(f.Text(), "axyb");
  // DataSteps lists only the text-changing steps. The full count also includes the caret step
  // between them.
  EXPECT_EQ(f.DataSteps(), (TSteps{"typing", "typing"}));
  EXPECT_EQ(f.undo.UndoCount(), 3u);  // the two arrow presses are one caret step
}

// Backspaces erase "c", "b" and "a" in that order, but the description quotes them in text order,
// "abc".
TEST(EditingUndo, ThreeBackspacesAreOneStepQuotingTheTextInItsOrder) {
  TEditingFixture f;
  f.SetText("xabc");
  f.Place(4);
  for (int i = 0; i < 3; ++i)
    f.engine.Backspace();
  ASSERT_EQ(f.undo.UndoCount(), 1u);
  EXPECT_EQ(f.undo.UndoItem(0)->GetDescription(), "backspace, erasing \"abc\"");
  f.Place(1);
  f.engine.DeleteChar();  // nothing to delete after "x"
  // A delete that finds nothing to remove adds no step.
  EXPECT_EQ(f.undo.UndoCount(), 1u);
}

TEST(EditingUndo, UndoingToTheLoadedOrSavedTextShowsItUnmodified) {
  TEditingFixture f;
  f.SetText("x");
  f.Place(1);
  f.engine.TypeChar("a");
  // Clearing the modified flag marks the save point between the two typed characters.
  f.data.SetModified(false);  // saved
  f.engine.TypeChar("b");     // a step of its own: the saved state lies between the two
  EXPECT_EQ(f.DataSteps(), (TSteps{"typing", "typing"}));
  // Undoing to exactly the saved text reports it unmodified, and the redo reports it modified
  // again.
  f.undo.Undo();
  EXPECT_EQ(f.Text(), "xa");
  EXPECT_FALSE(f.data.Modified());
  f.undo.Redo();
  EXPECT_TRUE(f.data.Modified());
  // Undoing past the save reaches the loaded text, which the saved file no longer holds: it stays modified,
  // or closing would drop it without asking.
  f.UndoAll();
  EXPECT_EQ(f.Text(), "x");
  EXPECT_TRUE(f.data.Modified());
  // After the next save, undoing its own first change shows the saved text unmodified again.
  f.data.SetModified(false);
  f.engine.TypeChar("c");
  f.undo.Undo();
  EXPECT_EQ(f.Text(), "x");
  EXPECT_FALSE(f.data.Modified());
}

// Redo still works after the caret moves and a selection appears. It puts the caret after the
// redone "x" (6) and clears the selection, whatever the caret was before.
TEST(EditingUndo, RedoSurvivesCaretMovesAndStartsFromTheCaretItLeft) {
  TEditingFixture f;
  f.SetText("0123456789");
  f.Place(5);
  f.engine.TypeChar("x");
  f.undo.Undo();
  f.engine.SetCaretPos(1);
  f.engine.MoveRight(false, true, false);  // a selection, too
  EXPECT_EQ(f.undo.RedoCount(), 1u);
  f.undo.Redo();
  EXPECT_EQ(f.Text(), "01234x56789");
  EXPECT_EQ(f.engine.CaretPos(), 6);
  EXPECT_FALSE(f.engine.HasSelection());

  f.undo.Undo();
  f.engine.SetCaretPos(2);
  f.engine.TypeChar("y");  // new text ends what could be redone
  EXPECT_EQ(f.undo.RedoCount(), 0u);
}

// Undo reinserts the deleted "cd" at position 2 and puts the caret back there, even though the
// caret was moved to 0 without a record.
TEST(EditingUndo, DeleteIsUndoneWhereTheTextWasWhereverTheCaretIs) {
  TEditingFixture f;
  f.SetText("abcd");
  f.Place(2);
  f.engine.DeleteChar();
  f.engine.DeleteChar();
  EXPECT_EQ(f.undo.UndoItem(0)->GetDescription(), "deleting \"cd\"");
  f.Place(0);  // moved without a record, e.g. by another view of the text
  f.undo.Undo();
  EXPECT_EQ(f.Text(), "abcd");
  EXPECT_EQ(f.engine.CaretPos(), 2);
}

// Each case indents with its own indent size, tab width and tab option. For example, size 6 with
// tab width 4 and tabs allowed adds "\t" plus two spaces. Lines already indented get the new
// indent added in front of their old one.
TEST(EditingUndo, IndentUndoRestoresTheTextWhateverTheSettingsAreNow) {
  struct TCase {
    const char* Name;
    int IndentSize;
    int TabWidth;
    uint8_t Options;
    const char* Indented;
  };
  const char* const text = "a\n  b\n\tc\n\nd";
  const TCase cases[] = {
      {"defaults with tabs", 8, 8, editUseTabChars, "\ta\n\t  b\n\t\tc\n\t\nd"},
      {"defaults with spaces", 8, 8, 0, "        a\n          b\n        \tc\n        \nd"},
      {"indent below the tab width", 4, 8, editUseTabChars, "    a\n      b\n    \tc\n    \nd"},
      {"indent of a tab and a half", 6, 4, editUseTabChars, "\t  a\n\t    b\n\t  \tc\n\t  \nd"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditingFixture f;
    f.engine.SetIndentSize(c.IndentSize);
    f.engine.SetTabWidth(c.TabWidth);
    f.engine.SetOptions(c.Options);
    f.SetText(text);
    // Offsets 0..10 end at the start of "d", so "d" is not indented, while the empty fourth line
    // is.
    f.Select(0, 10);  // the first four paragraphs
    f.engine.IndentSelection();
    EXPECT_EQ(f.Text(), c.Indented);
    EXPECT_EQ(f.DataSteps(), (TSteps{"indent"}));
    // The settings are changed before undo and redo, so the restored and replayed bytes cannot
    // come from recomputing the indent.
    f.engine.SetIndentSize(3);
    f.engine.SetTabWidth(2);
    f.undo.Undo();
    EXPECT_EQ(f.Text(), text);
    f.undo.Redo();
    EXPECT_EQ(f.Text(), c.Indented);
  }
}

// Shift+Tab after six leading spaces removes all six, back to column 0, as a single backspace
// step.
TEST(EditingUndo, ShiftTabGoesBackOverBlanksOnly) {
  TEditingFixture f;
  f.SetText("      x\nab    y");
  f.Place(6);
  f.engine.TabKey(true);
  EXPECT_EQ(f.engine.CaretColumn(), 0);
  EXPECT_EQ(f.DataSteps(), (TSteps{"backspace"}));  // six presses, one step
  f.Place(7);                                       // column 6 of "ab    y"
  // Here the blanks before the caret follow "ab", and the expected text shows the second line left
  // unchanged.
  f.engine.TabKey(true);
  EXPECT_EQ(f.Text(), "x\nab    y");
}

// With the text read-only, every operation leaves both the text and the history untouched. No
// caret step is recorded either.
TEST(EditingUndo, ReadOnlyTextRefusesEveryOperation) {
  const std::vector<std::pair<const char*, std::function<void(TEditingFixture&)>>> operations = {
      {"type", [](auto& f) { f.engine.TypeChar("x"); }},
      {"new line", [](auto& f) { f.engine.NewLine(); }},
      {"tab", [](auto& f) { f.engine.TabKey(false); }},
      {"indent", [](auto& f) { f.engine.IndentSelection(); }},
      {"backspace", [](auto& f) { f.engine.Backspace(); }},
      {"delete", [](auto& f) { f.engine.DeleteChar(); }},
      {"delete line", [](auto& f) { f.engine.DeleteLine(); }},
      {"delete selection", [](auto& f) { f.engine.DeleteSelection(); }},
      {"duplicate line", [](auto& f) { f.engine.DuplicateLine(); }},
      {"move", [](auto& f) { f.engine.MoveSelectionTo(0); }},
      {"cut", [](auto& f) { f.engine.CutToClipboard(false); }},
      {"paste", [](auto& f) { f.engine.Paste(false); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    TEditingFixture f;
    f.SetText("ab\ncd");
    f.clipboard.SetText({"x", false});
    // A selection and a clipboard text give the selection and paste operations something to act
    // on.
    f.Select(1, 4);
    f.data.SetReadOnly(true);
    operation(f);
    EXPECT_EQ(f.Text(), "ab\ncd");
    EXPECT_EQ(f.undo.UndoCount(), 0u);
  }
}

TEST(EditingUndo, CopyCutAndPasteKeepTextWhenTheClipboardFails) {
  TEditingFixture f;
  f.SetText("ab\ncd");
  f.Place(4);
  // Copying with no selection copies the caret's paragraph. "cd" is the last paragraph, so no
  // break is copied.
  ASSERT_TRUE(f.engine.CopyToClipboard(false));  // the caret's paragraph
  EXPECT_EQ(f.clipboard.Content.Text, "cd");
  f.Place(0);
  // The append adds paragraph "ab" with its break, and the break is written as CR LF although the
  // text uses LF.
  ASSERT_TRUE(f.engine.CopyToClipboard(true));  // appended
  EXPECT_EQ(f.clipboard.Content.Text, "cdab\r\n");

  // Once the clipboard refuses, the cut and the swapping paste both report failure and change
  // nothing.
  f.clipboard.Refuse = true;
  f.Select(0, 2);
  EXPECT_FALSE(f.engine.CutToClipboard(false));
  EXPECT_EQ(f.Text(), "ab\ncd");  // nothing deleted that did not reach the clipboard
  EXPECT_FALSE(f.engine.Paste(true));
  EXPECT_EQ(f.Text(), "ab\ncd");
  EXPECT_EQ(f.DataSteps(), TSteps{});

  f.clipboard.Refuse = false;
  // An empty clipboard text makes Paste return false without recording a step.
  f.clipboard.SetText({"", false});
  EXPECT_FALSE(f.engine.Paste(false));  // nothing to paste, no step
  EXPECT_EQ(f.undo.UndoCount(), 0u);
}

TEST(EditingUndo, ARefusedChangeLeavesNoUpdateOpenAndNoStepBehind) {
  TEditingFixture f;
  f.SetText("abc");
  // A size cap of 8 makes inserting ten bytes into the three-byte "abc" fail with EVelmoraError.
  f.data.SetMaxSizeForTesting(8);
  f.Place(3);
  const std::vector<std::pair<const char*, std::function<void(TEditingFixture&)>>> operations = {
      {"insert", [](auto& f) { f.engine.InsertText("0123456789"); }},
      {"paste", [](auto& f) { f.engine.Paste(false); }},
      {"column paste", [](auto& f) { f.engine.InsertColumnBlock("0123456789\nx"); }},
  };
  f.clipboard.SetText({"0123456789", false});
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    EXPECT_THROW(operation(f), EVelmoraError);
    // An update count of zero shows the failed operation closed every update it opened.
    EXPECT_EQ(f.engine.UpdateCount(), 0);
    EXPECT_EQ(f.Text(), "abc");
    f.UndoAll();  // nothing half done is left to undo
    EXPECT_EQ(f.Text(), "abc");
  }
  // After the failures, a fresh history records one ordinary typing step.
  f.undo.Clear();
  f.engine.TypeChar("d");  // the editor goes on working
  EXPECT_EQ(f.Text(), "abcd");
  EXPECT_EQ(f.DataSteps(), (TSteps{"typing"}));
}

TEST(EditingUndo, PastedBreaksTakeTheTextsStyleAndStepsAreNamedAfterThePaste) {
  TEditingFixture f;
  f.SetText("a\nb");
  f.clipboard.SetText({"x\r\ny\rz", false});
  f.Place(1);
  ASSERT_TRUE(f.engine.Paste(false));
  // Both the CR LF and the lone CR in the clip become the text's LF. The description below quotes
  // the pasted text without its breaks.
  EXPECT_EQ(f.Text(), "ax\ny\nz\nb");
  ASSERT_EQ(f.DataSteps(), (TSteps{"paste"}));
  EXPECT_EQ(f.undo.UndoItem(f.undo.UndoCount() - 1)->GetDescription(), "pasting \"xyz\"");

  f.undo.Clear();
  f.SetText("one two");
  TClipboardClip clip;
  clip.Kind = 3;
  clip.BeforeText = "(";
  clip.AfterText = ")";
  f.clipboard.PutClip(clip);
  f.Select(4, 7);
  ASSERT_TRUE(f.engine.Paste(false));
  EXPECT_EQ(f.Text(), "one (two)");
  EXPECT_EQ(f.engine.GetSelText(), "(two)");  // the wrapped text is selected
}

// A column selection over columns 1-2 of both lines removes "bc" and "fg". The description shows
// "bc" followed by an ellipsis.
TEST(EditingUndo, ColumnDeletesAndDuplicatesDescribeTheirText) {
  TEditingFixture f;
  f.SetText("abcd\nefgh");
  f.Select(1, 8, true);  // columns 1-2 of both lines
  f.engine.DeleteSelection();
  EXPECT_EQ(f.Text(), "ad\neh");
  EXPECT_EQ(f.undo.UndoItem(f.undo.UndoCount() - 1)->GetDescription(), "deleting selected text \"bc...\"");
  f.undo.Clear();
  f.Place(1);
  f.engine.DuplicateLine();
  EXPECT_EQ(f.undo.UndoItem(f.undo.UndoCount() - 1)->GetDescription(), "duplicating line \"ad\"");
}

// A column paste onto three lines makes one group of three inserts, tied to this engine. Undoing
// or redoing that group reports one "data" event to the host, not one per insert.
TEST(EditingUndo, AGroupIsUndoneAndRedoneInOneUpdateOfItsEditor) {
  TEditingFixture f;
  f.SetText("ab\ncd\nef");
  f.clipboard.SetText({"1\n2\n3\n", true});
  f.Place(1);
  ASSERT_TRUE(f.engine.Paste(false));  // three inserts, one on each line
  EXPECT_EQ(f.Text(), "a1b\nc2d\ne3f");
  ASSERT_EQ(f.undo.UndoCount(), 1u);
  const auto* group = dynamic_cast<const TQvEditorUndoItemGroup*>(f.undo.UndoItem(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Count(), 3u);
  EXPECT_EQ(&group->Editor(), &f.engine);
  for (const bool undoing : {true, false}) {
    SCOPED_TRACE(undoing ? "undo" : "redo");
    f.host.Events.clear();
    if (undoing)
      f.undo.Undo();
    else
      f.undo.Redo();
    EXPECT_EQ(std::count(f.host.Events.begin(), f.host.Events.end(), "data"), 1);  // told once
  }
  EXPECT_EQ(f.Text(), "a1b\nc2d\ne3f");
}

// The drag-and-drop text is 60 bytes plus a break. Its description quotes the first 50 bytes
// followed by an ellipsis.
TEST(EditingUndo, GroupsNameTheirCommands) {
  TEditingFixture f;
  f.SetText("x");
  TQvEditorUndoDragDrop drop(f.engine);
  drop.SetText(std::string(60, 'd') + "\n");
  EXPECT_EQ(drop.GetCaption(), "drag-and-drop");
  EXPECT_EQ(drop.GetDescription(), "dragging and dropping \"" + std::string(50, 'd') + "...\"");
  EXPECT_EQ(TQvEditorUndoDuplicateSelection(f.engine).GetDescription(), "duplicating the selected text");
  EXPECT_EQ(TQvEditorUndoMoveSelection(f.engine).GetCaption(), "move block");
  EXPECT_EQ(TQvEditorUndoPasteSwap(f.engine).GetCaption(), "swap with clipboard");
}

// A rewrite of the whole text as the reflow engine records it.
class TTestRewrite : public TQvEditorUndoMegaUpdate {
 public:
  using TQvEditorUndoMegaUpdate::TQvEditorUndoMegaUpdate;
  // Gives the test's rewrite a caption and description of its own.
  std::string GetCaption() const override { return "rewrite"; }
  std::string GetDescription() const override { return "rewriting the text"; }
};

// Builds a whole-text rewrite by hand: delete the break at 7, insert a space there, then replace
// "one" at 0 with "ONE". The records are applied in that order.
TEST(EditingUndo, AWholeTextRewriteIsReplayedOnDetachedDataAndRestoresTheSelection) {
  TEditingFixture f;
  f.SetText("one two\nthree");
  f.Select(4, 7);
  const test::TEditState before = f.State();
  auto item = std::make_unique<TTestRewrite>(
      f.engine, f.engine.Data() != nullptr
                    ? std::make_unique<TQvEditorUndoSelectionDesired>(
                          f.engine, 7, 0, TQvEditorUndoSelection::TSelectionState{4, 7, false},
                          TQvEditorUndoSelection::TSelectionState{}, 7, 0)
                    : nullptr);
  // The rewrite: "one two\nthree" -> "one two three" -> "ONE two three".
  item->AddDelete(7, "\n");
  item->AddInsert(7, " ");
  item->AddDelete(0, "one");
  item->AddInsert(0, "ONE");
  // The record buffer's capacity is always a multiple of kRecordGrowth.
  EXPECT_EQ(item->Records().capacity() % TQvEditorUndoMegaUpdate::kRecordGrowth, 0u);
  TTestRewrite* rewrite = item.get();
  f.undo.Add(std::move(item));
  // The text stays "one two\nthree" until Redo is called on the item, through a pointer kept from
  // before ownership moved to the undo stack.
  rewrite->Redo();
  EXPECT_EQ(f.Text(), "ONE two three");
  EXPECT_EQ(f.engine.ParagraphCount(), 1);  // the indexes were rebuilt
  EXPECT_TRUE(f.data.Modified());
  // Undo must restore the text, the two paragraphs and the 4..7 selection captured before.
  f.undo.Undo();
  EXPECT_EQ(f.State(), before);
  EXPECT_EQ(f.engine.ParagraphCount(), 2);
  f.undo.Redo();
  EXPECT_EQ(f.Text(), "ONE two three");
  // After the redo the caret is at 0, not where the selection was before.
  EXPECT_EQ(f.engine.CaretPos(), 0);
}

}  // namespace
}  // namespace velmora::editor
