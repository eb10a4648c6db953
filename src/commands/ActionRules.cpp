/*
 * Works out which commands are enabled and which are checked, from one TCommandState snapshot, in
 * a single call to ComputeActionStates. Three small predicates (HasCurrentItem, HasText, CanMerge)
 * hold the rules that depend on the page kind, and the main function reads each of them once.
 * TreeSelectionFacts stands apart: it reduces a tree selection to a clip count and a flag telling
 * whether the current clip lies inside the selection.
 */
#include "commands/ActionRules.h"

#include "model/Clip.h"
#include "model/ClipFolder.h"

namespace velmora::commands {

namespace {

using shell::TPageKind;

// A clip or folder to act on: the ClipHistory needs a clip, tree pages take a folder too.
bool HasCurrentItem(const TCommandState& state) {
  // The Clipboard page never has an item, the History page has clips but no folders, and every
  // other page kind accepts either a clip or a folder.
  switch (state.Page) {
    case TPageKind::Clipboard:
      return false;
    case TPageKind::History:
      return state.HasCurrentClip;
    default:
      return state.HasCurrentClip || state.HasCurrentFolder;
  }
}

// Text that the text commands can work on: the Clipboard page's editor, or the current clip's text.
bool HasText(const TCommandState& state) {
  // On the Clipboard page only the editor's text counts, whatever the current clip is.
  if (state.Page == TPageKind::Clipboard)
    return state.ClipboardEditorHasText;
  // A current clip with empty text counts as having no text, so the text commands stay disabled
  // for it.
  return state.HasCurrentClip && !state.CurrentClipEmpty;
}

// History counts selected rows, while the tree pages count clips, with a folder adding its whole
// subtree. For example, one selected folder holding 3 clips, with the current clip inside it,
// gives SelectedClipCount 3 and so enables Merge.
bool CanMerge(const TCommandState& state) {
  switch (state.Page) {
    case TPageKind::History:
      return state.SelectedRows > 1 && state.HasCurrentClip && state.CurrentClipSelected;
    case TPageKind::Collection:
    case TPageKind::AllCollections:
      return state.HasCurrentClip && state.CurrentClipSelected && state.SelectedClipCount >= 2;
    default:
      return false;
  }
}

}  // namespace

// Checked flags that no rule below sets keep whatever TActionStates starts them with.
TActionStates ComputeActionStates(const TCommandState& state) {
  TActionStates states;
  // Everything is enabled unless a rule below says otherwise.
  states.Enabled.fill(true);
  // Both lambdas write the slot given by Index(id), so each command has exactly one enabled flag
  // and one checked flag.
  auto enable = [&states](TActionId id, bool enabled) { states.Enabled[Index(id)] = enabled; };
  auto check = [&states](TActionId id, bool checked) { states.Checked[Index(id)] = checked; };

  const TPageKind page = state.Page;
  const bool collection = page == TPageKind::Collection;
  const bool history = page == TPageKind::History;
  const bool clipboard = page == TPageKind::Clipboard;

  // Close, Rename and Delete act on a collection file, so they are enabled only on a Collection
  // page.
  for (TActionId id : {TActionId::FileClose, TActionId::FileRename, TActionId::FileDelete})
    enable(id, collection);
  enable(TActionId::FileSave, collection || history || page == TPageKind::AllCollections);
  enable(TActionId::FilePrint, page != TPageKind::RecycleBin && state.PageHasClips);

  enable(TActionId::SequencePasteUp, state.PageHasClips);
  enable(TActionId::SequencePasteDown, state.PageHasClips);
  check(TActionId::SequencePasteUp, state.SequencePasteUp);
  check(TActionId::SequencePasteDown, state.SequencePasteDown);
  // VelPaste Now is enabled only while a VelPaste or VelType hotkey mode is active.
  enable(TActionId::VelPaste, state.VelPasteMode || state.VelTypeMode);
  check(TActionId::AutoAppend, state.AutoAppend);

  // Searching needs a page that holds clips and some search text.
  enable(TActionId::SearchForward, !clipboard && !state.SearchTextEmpty);
  enable(TActionId::SearchBackward, !clipboard && !state.SearchTextEmpty);
  enable(TActionId::Filter, !clipboard);
  // On the Clipboard page the check is cleared for display only, while FilterOn keeps its value
  // for when another page is shown again.
  check(TActionId::Filter, !clipboard && state.FilterOn);

  enable(TActionId::FolderNew, collection);
  for (TActionId id : {TActionId::ClipNew, TActionId::ClipPaste, TActionId::ClipOpen})
    enable(id, history || collection);

  // Move and Delete are allowed in the Recycle Bin, but Duplicate is not.
  const bool item = HasCurrentItem(state);
  enable(TActionId::ClipMove, item);
  enable(TActionId::ClipDelete, item);
  enable(TActionId::ClipDup, item && page != TPageKind::RecycleBin);
  enable(TActionId::ClipMoveUp, item && (history || collection));
  enable(TActionId::ClipMoveDown, item && (history || collection));

  enable(TActionId::ClipSort, collection);
  // The All Collections and Recycle Bin pages are always shown in order.
  check(TActionId::ClipSort, collection ? state.CollectionSorted
                                        : page == TPageKind::AllCollections || page == TPageKind::RecycleBin);
  enable(TActionId::ClipMerge, CanMerge(state));
  // Copy is disabled on the Clipboard page even when there is a current clip.
  enable(TActionId::ClipCopy, state.HasCurrentClip && !state.CurrentClipEmpty && !clipboard);

  enable(TActionId::TextDup, (history || collection) && state.HasCurrentClip);
  enable(TActionId::TextMove, (history || collection) && state.HasCurrentClip);
  // On the Clipboard page, Paste Text and Insert Text File work on the editor, so they need no
  // current clip.
  enable(TActionId::TextPaste, clipboard || state.HasCurrentClip);
  enable(TActionId::TextOpen, clipboard || state.HasCurrentClip);

  const bool text = HasText(state);
  for (TActionId id : {TActionId::TextCut, TActionId::TextCopy, TActionId::TextSave})
    enable(id, text);
  // Case and format changes rewrite text as characters; on the bytes of a binary clip they would corrupt it.
  const bool transformable = text && !(state.HasCurrentClip && !clipboard && state.CurrentClipBinary);
  // The binary flag matters only off the Clipboard page. For example, a binary clip on a
  // Collection page has text = true but transformable = false, while the Clipboard editor is
  // transformable whenever it has text.
  for (TActionId id : {TActionId::CaseUpper, TActionId::CaseLower, TActionId::CaseInitial,
                       TActionId::CaseInvert, TActionId::FormatReflow, TActionId::FormatLimitLine,
                       TActionId::FormatUnquote, TActionId::FormatTrim, TActionId::FormatTrimParas})
    enable(id, transformable);

  // At least one of the two windows stays in use.
  enable(TActionId::Main, state.TowerVisible);
  // With the editor visible and the tower hidden, Main is checked but disabled, and Tower is
  // enabled.
  check(TActionId::Main, state.EditorVisible);
  enable(TActionId::Tower, state.EditorVisible);
  check(TActionId::Tower, state.TowerVisible);
  check(TActionId::AlwaysVisible, state.AlwaysVisible);
  check(TActionId::LiveSpell, state.LiveSpell);
  check(TActionId::WordWrap, state.WordWrap);

  // The tray's paste commands need the window that the paste would go into to be visible.
  enable(TActionId::TrayVelPaste, state.TargetWindowVisible);
  enable(TActionId::TrayVelType, state.TargetWindowVisible);
  return states;
}

// Null entries are skipped. A clip adds 1 to the count, and a folder adds its ClipCount(). For
// example, a folder with 3 clips plus one clip outside it gives a ClipCount of 4.
TSelectionFacts TreeSelectionFacts(std::span<const model::TClipItem* const> selected,
                                   const model::TClip* current) {
  TSelectionFacts facts;
  for (const model::TClipItem* item : selected) {
    if (item == nullptr)
      continue;
    if (const model::TClip* clip = item->AsClip()) {
      ++facts.ClipCount;
      facts.CurrentSelected = facts.CurrentSelected || clip == current;
    } else if (const model::TClipFolder* folder = item->AsFolder()) {
      facts.ClipCount += folder->ClipCount();
      // This walks from the current clip up through its parents and stops at the first selected
      // folder, or at the root.
      for (const model::TClipItem* up = current; up != nullptr && !facts.CurrentSelected; up = up->Parent())
        facts.CurrentSelected = up == folder;
    }
  }
  return facts;
}

}  // namespace velmora::commands
