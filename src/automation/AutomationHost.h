// What the automation service asks of the main window: its pages and lookups by ID, showing and hiding the
// program, the collection commands, the paste modes, and the facts the last-release rule depends on. The Qt
// main window implements it; tests use a recorder over a real page list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/PageList.h"
#include "shell/PageLookup.h"

namespace velmora::automation {

// A window of another program, as the X server numbers it.
using TWindowId = uint32_t;

// ShowVelmora's flags: which windows to show; other values keep the last choice.
inline constexpr int32_t kShowEditor = 1;
inline constexpr int32_t kShowTower = 2;
inline constexpr int32_t kShowBoth = 3;

class TAutomationHost {
 public:
  virtual ~TAutomationHost() = default;

  virtual const shell::TPageList& Pages() const = 0;
  virtual const shell::TPageLookup& Lookup() const = 0;

  // The pages follow the tree in place: Item (with its subtree) is about to be unlinked or freed, so its
  // row goes and every view drops its references to it first; Item was just linked, so its row appears
  // (and the item is shown); Item's collection changed otherwise. The last two mark Item's collection
  // modified; a page that is not the active one is rebuilt when next shown.
  virtual void ItemRemoving(model::TClipItem& item) = 0;
  virtual void ItemAdded(model::TClipItem& item) = 0;
  virtual void ItemChanged(model::TClipItem& item) = 0;
  // Switches to the page showing the item's root and selects the item there.
  virtual void ShowItem(model::TClipItem& item) = 0;
  // The clip shown in the active page's clip pane, and the folder shown there or the active clip's parent.
  virtual model::TClip* ActiveClip() = 0;
  virtual model::TClipFolder* ActiveFolder() = 0;

  // Shows the editor, the Tower or both (kShow*, else the last choice) and restores the program.
  virtual void ShowProgram(int32_t flags) = 0;
  // Closes the main window as the user does: a paste mode is left, the Tower hidden, the program keeps
  // running.
  virtual void HideProgram() = 0;

  // Opens FileName on a page after the active one and activates it (an open file is only activated);
  // raises EVelmoraError when the file cannot be read. Returns the page's collection.
  virtual model::TClipFile& OpenCollection(const std::string& fileName) = 0;
  // Activates the collection page at Index and runs Close Collection on it, which saves or asks first. May
  // run a dialog, during which other calls can arrive.
  virtual void CloseCollectionPage(size_t index) = 0;
  // Runs New Collection and returns the root of the page it made active.
  virtual model::TClipFile& NewCollection() = 0;
  // Names Root's file (nothing is written) and gives its page the caption of that name.
  virtual void SetCollectionFileName(model::TClipFile& root, const std::string& fileName) = 0;
  // Files that belong to the program and must never become a collection page: the ClipHistory's and the
  // Recycle Bin's.
  virtual std::vector<std::string> ProgramFiles() const = 0;

  // Begins VelPaste or VelType for Window as the hotkeys do, also while they are switched off.
  virtual void BeginVelPaste(TWindowId window) = 0;
  virtual void BeginVelType(TWindowId window) = 0;

  // The last-release rule: the program was started for an automation client, neither the main window nor
  // the Tower is visible, and collections are saved automatically.
  virtual bool StartedForAutomation() const = 0;
  virtual bool ProgramWindowsVisible() const = 0;
  virtual bool CollectionAutoSave() const = 0;
  // Shuts the program down as Shut Down does, after the last client let go (see
  // TAutomationServer::Release).
  virtual void ShutDownAfterLastRelease() = 0;
};

}  // namespace velmora::automation
