// A snapshot of everything the enabling and checking rules look at: the active page and what it shows and
// selects, the window's modes and the preferences the toggles show. The main window fills it; the rules
// are a pure function of it.
#pragma once

#include <array>
#include <cstddef>

#include "commands/ActionId.h"
#include "shell/PageList.h"

namespace velmora::commands {

struct TCommandState {
  shell::TPageKind Page = shell::TPageKind::Clipboard;
  bool PageHasClips = false;  // ClipHistory: not empty; tree pages: a clip anywhere; Clipboard: never

  bool HasCurrentClip = false;
  bool CurrentClipEmpty = false;
  bool CurrentClipBinary = false;
  bool HasCurrentFolder = false;  // a tree page's clip panel shows a folder
  bool ClipboardEditorHasText = false;

  size_t SelectedRows = 0;           // ClipHistory: selected list rows
  size_t SelectedClipCount = 0;      // tree pages: clips in the selected nodes, a folder with its subtree
  bool CurrentClipSelected = false;  // the current clip is selected, or lies inside a selected folder

  bool SearchTextEmpty = true;  // the active page's search box
  bool FilterOn = false;
  bool CollectionSorted = false;  // collection pages: the collection keeps alphabetic order

  bool VelPasteMode = false;
  bool VelTypeMode = false;
  bool SequencePasteUp = false;
  bool SequencePasteDown = false;
  bool AutoAppend = false;

  bool EditorVisible = true;
  bool TowerVisible = false;
  bool AlwaysVisible = false;
  bool LiveSpell = false;
  bool WordWrap = false;
  bool TargetWindowVisible = false;  // the last window of another program exists and is visible
};

struct TActionStates {
  std::array<bool, kActionCount> Enabled{};
  std::array<bool, kActionCount> Checked{};

  bool IsEnabled(TActionId id) const { return Enabled[Index(id)]; }
  bool IsChecked(TActionId id) const { return Checked[Index(id)]; }
  bool operator==(const TActionStates&) const = default;
};

}  // namespace velmora::commands
