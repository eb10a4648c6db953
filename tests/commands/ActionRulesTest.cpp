// The enabling and checking rules over page kinds and states.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "commands/ActionRules.h"
#include "commands/ActionTable.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "model/ClipFolder.h"

namespace velmora::commands {
namespace {

using A = TActionId;
using shell::TPageKind;

// Only Page is set. Every other fact keeps the default of TCommandState.
TCommandState OnPage(TPageKind page) {
  TCommandState state;
  state.Page = page;
  return state;
}

// A page with a current, non-empty text clip that the page holds.
TCommandState WithClip(TPageKind page) {
  TCommandState state = OnPage(page);
  state.PageHasClips = true;
  state.HasCurrentClip = true;
  return state;
}

struct TRuleCase {
  const char* Name;
  TCommandState State;
  std::initializer_list<A> Enabled;
  std::initializer_list<A> Disabled;
  std::initializer_list<A> Checked = {};
  std::initializer_list<A> Unchecked = {};
};

TEST(ActionRules, TableOverPagesAndStates) {
  // historyOneRow and historyCurrentOutside are copies of historyTwoRows with one fact changed
  // each, so every merge case differs from the merging one by a single field.
  TCommandState historyTwoRows = WithClip(TPageKind::History);
  historyTwoRows.SelectedRows = 2;
  historyTwoRows.CurrentClipSelected = true;
  TCommandState historyOneRow = historyTwoRows;
  historyOneRow.SelectedRows = 1;
  // Two rows selected, but the clip shown is not among them: merging would not include what the user sees.
  TCommandState historyCurrentOutside = historyTwoRows;
  historyCurrentOutside.CurrentClipSelected = false;
  // On a tree page, merging counts the clips selected, not the rows.
  TCommandState treeFolderTwoClips = WithClip(TPageKind::Collection);
  treeFolderTwoClips.SelectedClipCount = 2;
  treeFolderTwoClips.CurrentClipSelected = true;
  // The bin holds a current folder but no clips.
  TCommandState recycleFolder = OnPage(TPageKind::RecycleBin);
  recycleFolder.HasCurrentFolder = true;
  TCommandState binary = WithClip(TPageKind::History);
  binary.CurrentClipBinary = true;
  TCommandState emptyClip = WithClip(TPageKind::Collection);
  emptyClip.CurrentClipEmpty = true;
  TCommandState clipboardText = OnPage(TPageKind::Clipboard);
  clipboardText.ClipboardEditorHasText = true;
  TCommandState searching = WithClip(TPageKind::AllCollections);
  searching.SearchTextEmpty = false;
  TCommandState sortedCollection = WithClip(TPageKind::Collection);
  sortedCollection.CollectionSorted = true;
  TCommandState velType = OnPage(TPageKind::Collection);
  velType.VelTypeMode = true;
  // The Tower is shown and the editor is hidden, so the Tower is the only window in use.
  TCommandState towerShown = OnPage(TPageKind::History);
  towerShown.TowerVisible = true;
  towerShown.EditorVisible = false;

  // Each case checks only the actions it lists. In the Collection case, Sort is enabled but
  // unchecked, which is the contrast to the sorted collection. In the last two cases, whichever
  // window is alone in use is checked and cannot be switched off.
  const TRuleCase cases[] = {
      {"Clipboard page: clip commands off, text into the editor on",
       clipboardText,
       {A::TextPaste, A::TextOpen, A::TextCut, A::CaseUpper, A::FormatTrim, A::AutoAppend, A::WordWrap},
       {A::ClipDup, A::ClipMove, A::ClipMoveUp, A::ClipMoveDown, A::ClipDelete, A::ClipMerge, A::ClipCopy,
        A::ClipNew, A::FolderNew, A::ClipPaste, A::FilePrint, A::SearchForward, A::SearchBackward, A::Filter,
        A::TextDup, A::TextMove, A::FileClose, A::FileSave, A::SequencePasteUp}},
      {"Clipboard page without text",
       OnPage(TPageKind::Clipboard),
       {A::TextPaste, A::TextOpen},
       {A::TextCut, A::TextCopy, A::TextSave, A::CaseLower}},
      {"Recycle Bin with a folder: move and delete only",
       recycleFolder,
       {A::ClipMove, A::ClipDelete},
       {A::ClipDup, A::ClipMoveUp, A::ClipMoveDown, A::ClipMerge, A::ClipSort, A::FileSave, A::FilePrint,
        A::ClipCopy},
       {A::ClipSort}},
      {"All Collections: Sort disabled but checked",
       WithClip(TPageKind::AllCollections),
       {A::ClipDup, A::ClipMove, A::FileSave, A::FilePrint, A::Filter},
       {A::ClipSort, A::ClipMoveUp, A::FolderNew, A::ClipNew, A::ClipPaste, A::TextDup, A::FileClose,
        A::SearchForward},
       {A::ClipSort}},
      {"Collection page",
       WithClip(TPageKind::Collection),
       {A::FileClose, A::FileRename, A::FileDelete, A::FileSave, A::FolderNew, A::ClipNew, A::ClipMoveUp,
        A::ClipSort, A::TextDup, A::ClipCopy, A::SequencePasteDown},
       {A::ClipMerge, A::SearchForward},
       {},
       {A::ClipSort}},
      {"Sorted collection shows Sort checked", sortedCollection, {A::ClipSort}, {}, {A::ClipSort}},
      {"ClipHistory: two selected rows with the current one merge",
       historyTwoRows,
       {A::ClipMerge, A::FileSave},
       {A::FileClose, A::FolderNew}},
      {"ClipHistory: one selected row does not merge", historyOneRow, {}, {A::ClipMerge}},
      {"ClipHistory: current clip outside the selection does not merge",
       historyCurrentOutside,
       {},
       {A::ClipMerge}},
      {"Tree: a folder holding two clips merges with a current clip", treeFolderTwoClips, {A::ClipMerge}, {}},
      {"Binary clip: no case or format change, text commands stay",
       binary,
       {A::TextCut, A::TextCopy, A::TextSave, A::ClipCopy},
       {A::CaseUpper, A::CaseLower, A::CaseInitial, A::CaseInvert, A::FormatReflow, A::FormatLimitLine,
        A::FormatUnquote, A::FormatTrim, A::FormatTrimParas}},
      {"Empty clip: nothing to copy or transform",
       emptyClip,
       {A::TextPaste, A::TextDup},
       {A::ClipCopy, A::TextCut, A::CaseUpper}},
      {"Search text enables searching", searching, {A::SearchForward, A::SearchBackward}, {}},
      {"VelType mode enables VelPaste Now", velType, {A::VelPaste}, {A::SequencePasteUp, A::FilePrint}},
      {"No paste mode: VelPaste Now off", WithClip(TPageKind::History), {}, {A::VelPaste, A::TrayVelPaste}},
      {"Only the Tower in use: the editor can come back, the Tower cannot go",
       towerShown,
       {A::Main},
       {A::Tower},
       {A::Tower},
       {A::Main}},
      {"Only the main window in use: it cannot go",
       OnPage(TPageKind::History),
       {A::Tower},
       {A::Main},
       {A::Main},
       {A::Tower}},
  };
  // The case name frames every failure, and each failure also names the action.
  for (const TRuleCase& each : cases) {
    SCOPED_TRACE(each.Name);
    // The states are computed once per case and then read for each listed action.
    const TActionStates states = ComputeActionStates(each.State);
    for (A id : each.Enabled)
      EXPECT_TRUE(states.IsEnabled(id)) << ActionInfo(id).Name;
    for (A id : each.Disabled)
      EXPECT_FALSE(states.IsEnabled(id)) << ActionInfo(id).Name;
    for (A id : each.Checked)
      EXPECT_TRUE(states.IsChecked(id)) << ActionInfo(id).Name;
    for (A id : each.Unchecked)
      EXPECT_FALSE(states.IsChecked(id)) << ActionInfo(id).Name;
  }
}

TEST(ActionRules, TogglesShowTheirState) {
  TCommandState state = OnPage(TPageKind::History);
  state.AutoAppend = true;
  state.WordWrap = true;
  state.AlwaysVisible = true;
  state.SequencePasteDown = true;
  // The four toggles are set together. SequencePasteUp must stay unchecked even though its Down
  // partner is on, and LiveSpell stays unchecked when nothing sets it.
  const TActionStates on = ComputeActionStates(state);
  for (A id : {A::AutoAppend, A::WordWrap, A::AlwaysVisible, A::SequencePasteDown})
    EXPECT_TRUE(on.IsChecked(id)) << ActionInfo(id).Name;
  EXPECT_FALSE(on.IsChecked(A::SequencePasteUp));
  EXPECT_FALSE(on.IsChecked(A::LiveSpell));
}

TEST(ActionRules, TreeSelectionCountsFolderClipsAndFindsTheCurrentClipInside) {
  model::TClipFile root;
  // folder holds first and the folder inner, inner holds deep, and outside sits directly under
  // root.
  auto* folder = root.Add<model::TClipFolder>(nullptr);
  auto* first = folder->Add<model::TClip>(nullptr, model::kPlainText, "one");
  auto* inner = folder->Add<model::TClipFolder>(first);
  auto* deep = inner->Add<model::TClip>(nullptr, model::kPlainText, "two");
  auto* outside = root.Add<model::TClip>(folder, model::kPlainText, "three");

  const model::TClipItem* folderOnly[] = {folder};
  // Selecting only the folder counts the clips below it at any depth, first and deep, which makes
  // 2. It also counts deep as selected, because deep lies inside the folder.
  TSelectionFacts facts = TreeSelectionFacts(folderOnly, deep);
  EXPECT_EQ(facts.ClipCount, 2u);
  EXPECT_TRUE(facts.CurrentSelected);

  // outside is not under the selected folder.
  facts = TreeSelectionFacts(folderOnly, outside);
  EXPECT_FALSE(facts.CurrentSelected);

  // Two clips selected directly count as 2. deep is neither among them nor under them.
  const model::TClipItem* clips[] = {first, outside};
  facts = TreeSelectionFacts(clips, outside);
  EXPECT_EQ(facts.ClipCount, 2u);
  EXPECT_TRUE(facts.CurrentSelected);
  facts = TreeSelectionFacts(clips, deep);
  EXPECT_FALSE(facts.CurrentSelected);
}

}  // namespace
}  // namespace velmora::commands
