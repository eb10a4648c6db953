// The merge rules of the text engine's undo items, as a table: which newer item an older one takes in,
// which one stands for both afterwards, and what it then says. Add a row for a new rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "EditingFixture.h"
#include "editor/QvEditorUndoCaret.h"
#include "editor/QvEditorUndoDeletes.h"
#include "editor/QvEditorUndoIndent.h"
#include "editor/QvEditorUndoTyping.h"

namespace velmora::editor {
namespace {

using test::TEditingFixture;
using TSel = TQvEditorUndoSelection::TSelectionState;
using TMaker = std::function<std::unique_ptr<TUndoItem>(TQvEditorText&)>;

// Which item stands for both after the offer.
enum class TOutcome {
  Separate,     // not combined: both stay
  OlderStands,  // the older item took the newer one in
  NewerStands,  // the newer item took the older one's place
  Replaced,     // a new item stands for both
};

// One table row. The older and newer items are factories, not objects, because each row runs on a
// fresh fixture whose engine exists only inside one turn of the loop.
struct TMergeCase {
  const char* Name;
  TMaker Older;
  TMaker Newer;
  TOutcome Outcome;
  std::string Description;  // of the item that stands for both; empty when Separate
  // When true, the test clears the data's modified flag after building the older item and before
  // building the newer one. This makes the newer item look as if it follows a save.
  bool NewerAfterSave = false;
};

std::unique_ptr<TUndoItem> Typing(TQvEditorText& e, int32_t pos, const char* text) {
  return std::make_unique<TQvEditorUndoTyping>(e, pos, text);
}
std::unique_ptr<TUndoItem> TypeOver(TQvEditorText& e, int32_t pos, const char* text, const char* replaced) {
  // The last constructor argument is passed as nullptr because no row varies it.
  return std::make_unique<TQvEditorUndoTypeOver>(e, pos, text, replaced, nullptr);
}
std::unique_ptr<TUndoItem> Caret(TQvEditorText& e, int32_t from, int32_t to) {
  // From and to are passed again as the old and new desired columns. A move from 1 to 4 therefore
  // has desired columns 1 and 4, and the span test reads OldDesired back as 1.
  return std::make_unique<TQvEditorUndoCaretMoveDesired>(e, from, to, from, to);
}
std::unique_ptr<TUndoItem> Selection(TQvEditorText& e, TSel old, TSel now) {
  // Only the two selection states differ between rows; the caret positions and the trailing
  // arguments stay zero.
  return std::make_unique<TQvEditorUndoSelectionDesired>(e, 0, 0, old, now, 0, 0);
}
// Returns the concrete selection type rather than TUndoItem because the delete-selection row hands
// the result straight to that item's constructor. The new state runs from start to end and is
// reached from a default state.
std::unique_ptr<TQvEditorUndoSelectionDesired> Range(TQvEditorText& e, int32_t start, int32_t end) {
  return std::make_unique<TQvEditorUndoSelectionDesired>(e, 0, 0, TSel{}, TSel{start, end, false}, 0, 0);
}

// Each row offers Newer to Older. For example, typing "ab" at 1 ends at 3, so "c" at 3 continues
// it and the older item reads typing "abc". "c" at 5 leaves a gap, so the two items stay apart.
const TMergeCase kMergeCases[] = {
    {"typing right after typing is appended", [](auto& e) { return Typing(e, 1, "ab"); },
     [](auto& e) { return Typing(e, 3, "c"); }, TOutcome::OlderStands, "typing \"abc\""},
    {"typing elsewhere stays apart", [](auto& e) { return Typing(e, 1, "ab"); },
     [](auto& e) { return Typing(e, 5, "c"); }, TOutcome::Separate, ""},
    {"an overwrite after typing stays apart", [](auto& e) { return Typing(e, 1, "ab"); },
     [](auto& e) { return TypeOver(e, 3, "c", "x"); }, TOutcome::Separate, ""},
    {"an overwrite after an overwrite adds both texts", [](auto& e) { return TypeOver(e, 1, "a", "x"); },
     [](auto& e) { return TypeOver(e, 2, "b", "y"); }, TOutcome::OlderStands, "typing \"ab\""},
    {"typing after an overwrite adds its text", [](auto& e) { return TypeOver(e, 1, "a", "x"); },
     [](auto& e) { return Typing(e, 2, "b"); }, TOutcome::OlderStands, "typing \"ab\""},
    {"a backspace before the last one goes in front",
     [](auto& e) { return std::make_unique<TQvEditorUndoBackspace>(e, 2, "c"); },
     [](auto& e) { return std::make_unique<TQvEditorUndoBackspace>(e, 0, "ab"); }, TOutcome::OlderStands,
     "backspace, erasing \"abc\""},
    {"a backspace elsewhere stays apart",
     [](auto& e) { return std::make_unique<TQvEditorUndoBackspace>(e, 2, "c"); },
     [](auto& e) { return std::make_unique<TQvEditorUndoBackspace>(e, 5, "d"); }, TOutcome::Separate, ""},
    {"a delete at the same place is appended",
     [](auto& e) { return std::make_unique<TQvEditorUndoDelete>(e, 2, "a"); },
     [](auto& e) { return std::make_unique<TQvEditorUndoDelete>(e, 2, "b"); }, TOutcome::OlderStands,
     "deleting \"ab\""},
    {"a delete elsewhere stays apart",
     [](auto& e) { return std::make_unique<TQvEditorUndoDelete>(e, 2, "a"); },
     [](auto& e) { return std::make_unique<TQvEditorUndoDelete>(e, 1, "b"); }, TOutcome::Separate, ""},
    {"a caret move after a caret move takes its start", [](auto& e) { return Caret(e, 1, 4); },
     [](auto& e) { return Caret(e, 4, 6); }, TOutcome::NewerStands, "movement of the text cursor"},
    {"a caret move that changed nothing gives way", [](auto& e) { return Caret(e, 3, 3); },
     [](auto& e) { return Typing(e, 3, "x"); }, TOutcome::NewerStands, "typing \"x\""},
    {"a real caret move stays apart from typing", [](auto& e) { return Caret(e, 1, 3); },
     [](auto& e) { return Typing(e, 3, "x"); }, TOutcome::Separate, ""},
    {"a selection after a selection takes its old state",
     [](auto& e) {
       // An empty selection at 1 grows to 1..3, and the newer one widens it to 1..5. The merged
       // item then spans from 1..1 to 1..5, as the span test checks.
       return Selection(e, TSel{1, 1, false}, TSel{1, 3, false});
     },
     [](auto& e) {
       return Selection(e, TSel{1, 3, false}, TSel{1, 5, false});
     },
     TOutcome::NewerStands, "selecting a part of the text"},
    {"a caret move after a selection is taken in",
     [](auto& e) {
       // The caret move from 0 to 7 is absorbed, and the survivor still describes itself as a
       // selection.
       return Selection(e, TSel{1, 1, false}, TSel{1, 3, false});
     },
     [](auto& e) { return Caret(e, 0, 7); }, TOutcome::OlderStands, "selecting a part of the text"},
    {"a selection made and taken back becomes a caret move",
     [](auto& e) {
       // The selection goes from 1..1 to 1..3, and the newer item below takes it back to 1..1.
       return Selection(e, TSel{1, 1, false}, TSel{1, 3, false});
     },
     [](auto& e) {
       // Together with the older item the net state is 1..1 to 1..1, and the row expects a third
       // item, a caret move, to stand for both.
       return Selection(e, TSel{1, 3, false}, TSel{1, 1, false});
     },
     TOutcome::Replaced, "movement of the text cursor"},
    {"an empty selection that moved stays a selection",
     [](auto& e) {
       // Both states are empty, but at 1 and at 4, and the row expects that to still count as a
       // selection after the caret move is taken in.
       return Selection(e, TSel{1, 1, false}, TSel{4, 4, false});
     },
     [](auto& e) { return Caret(e, 0, 7); }, TOutcome::OlderStands, "selecting a part of the text"},
    {"a deletion never merges",
     [](auto& e) { return std::make_unique<TQvEditorUndoDeleteSelection>(e, Range(e, 0, 2)); },
     [](auto& e) { return Typing(e, 0, "x"); }, TOutcome::Separate, ""},
    {"an indent never merges",
     [](auto& e) { return std::make_unique<TQvEditorUndoIndentSelection>(e, 8, true, "\t", 0, 2, 3); },
     [](auto& e) { return Typing(e, 3, "x"); }, TOutcome::Separate, ""},
    {"typing after a save stays apart", [](auto& e) { return Typing(e, 1, "ab"); },
     [](auto& e) { return Typing(e, 3, "c"); }, TOutcome::Separate, "", true},
};

// Every row gets a fresh fixture holding "0123456789". The older item is built, the flag is
// optionally cleared, the newer item is built, both addresses are recorded, and MergeInto is
// called.
TEST(EditorUndoMerge, EachItemTakesInWhatItsRuleAllows) {
  for (const TMergeCase& c : kMergeCases) {
    SCOPED_TRACE(c.Name);
    TEditingFixture f;
    f.SetText("0123456789");
    // Set before either item exists, so only NewerAfterSave rows see the flag change between the
    // two constructions.
    f.data.SetModified(true);
    std::unique_ptr<TUndoItem> older = c.Older(f.engine);
    if (c.NewerAfterSave)
      f.data.SetModified(false);
    std::unique_ptr<TUndoItem> newer = c.Newer(f.engine);
    // Raw addresses are taken before the merge because MergeInto can empty or replace either
    // unique_ptr. Comparing against them afterwards tells which object ended up in older.
    const TUndoItem* const olderBefore = older.get();
    const TUndoItem* const newerBefore = newer.get();
    const bool merged = MergeInto(older, newer);
    switch (c.Outcome) {
      case TOutcome::Separate:
        EXPECT_FALSE(merged);
        EXPECT_EQ(older.get(), olderBefore);
        EXPECT_EQ(newer.get(), newerBefore);
        // Skips the shared checks below, which only hold when a merge happened.
        continue;
      case TOutcome::OlderStands:
        EXPECT_EQ(older.get(), olderBefore);
        break;
      case TOutcome::NewerStands:
        // The newer object now sits in older's slot.
        EXPECT_EQ(older.get(), newerBefore);
        break;
      case TOutcome::Replaced:
        // Older holds a third object, distinct from both inputs.
        EXPECT_NE(older.get(), olderBefore);
        EXPECT_NE(older.get(), newerBefore);
        break;
    }
    // ASSERT ends the whole test here, before older is dereferenced. Every merging outcome must
    // also leave newer empty.
    ASSERT_TRUE(merged);
    EXPECT_FALSE(newer);
    EXPECT_EQ(older->GetDescription(), c.Description);
  }
}

// Checks the values behind the descriptions. Caret moves 1..4 and 4..6 merge to 1..6 with the
// older desired column. Selections 1..1→1..3 and 1..3→1..5 merge to 1..1→1..5.
TEST(EditorUndoMerge, MergedCaretItemsSpanFromTheFirstStartToTheLastEnd) {
  TEditingFixture f;
  f.SetText("0123456789");
  std::unique_ptr<TUndoItem> older = Caret(f.engine, 1, 4);
  std::unique_ptr<TUndoItem> newer = Caret(f.engine, 4, 6);
  ASSERT_TRUE(MergeInto(older, newer));
  // If the survivor is not a caret move, the cast yields null and the ASSERT stops the test.
  const auto* move = dynamic_cast<const TQvEditorUndoCaretMove*>(older.get());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->From(), 1);
  EXPECT_EQ(move->To(), 6);
  EXPECT_EQ(move->OldDesired(), 1);  // the oldest desired column survives

  std::unique_ptr<TUndoItem> selection = Selection(f.engine, TSel{1, 1, false}, TSel{1, 3, false});
  std::unique_ptr<TUndoItem> wider = Selection(f.engine, TSel{1, 3, false}, TSel{1, 5, false});
  ASSERT_TRUE(MergeInto(selection, wider));
  const auto* merged = dynamic_cast<const TQvEditorUndoSelection*>(selection.get());
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->OldSelection(), (TSel{1, 1, false}));
  EXPECT_EQ(merged->NewSelection(), (TSel{1, 5, false}));
}

// On one engine these would merge: "x" typed at 1 ends at 2, where "y" is typed, and caret 1..2 is
// followed by 2..3. Only the differing engines keep them apart.
TEST(EditorUndoMerge, ItemsOfTwoEditorsSharingAManagerNeverMerge) {
  TEditingFixture first;
  TEditingFixture second;
  first.SetText("abc");
  second.SetText("abc");
  first.data.SetModified(true);
  second.data.SetModified(true);
  std::unique_ptr<TUndoItem> older = Typing(first.engine, 1, "x");
  std::unique_ptr<TUndoItem> newer = Typing(second.engine, 2, "y");
  EXPECT_FALSE(MergeInto(older, newer));
  std::unique_ptr<TUndoItem> move = Caret(first.engine, 1, 2);
  std::unique_ptr<TUndoItem> otherMove = Caret(second.engine, 2, 3);
  EXPECT_FALSE(MergeInto(move, otherMove));
}

}  // namespace
}  // namespace velmora::editor
