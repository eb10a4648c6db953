// A main window for the automation service to drive: a real page list (Clipboard, ClipHistory, All
// Collections, Recycle Bin) with the lookups over it, which records what the service asked of the window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationHost.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "model/Errors.h"
#include "shell/PageList.h"
#include "shell/PageLookup.h"

namespace velmora::automation::testing {

// Each window call either appends one line to Log, which tests compare word for word, or works on
// the real PageList. Session calls that open, make or close collections therefore change the pages
// that later lookups see.
class TRecordingHost : public TAutomationHost {
 public:
  // The three fixed roots get the names that Snapshot prints, as in "ClipHistory{copied}".
  TRecordingHost() {
    History.SetName("ClipHistory");
    Recycle.SetName("Recycle Bin");
    All.SetName("All Collections");
  }

  const shell::TPageList& Pages() const override { return PageList; }
  const shell::TPageLookup& Lookup() const override { return PageLookup; }
  // Unlike added and changed items, a removal only logs and marks no file modified.
  void ItemRemoving(model::TClipItem& item) override { Log.push_back("removing " + item.GetCaption()); }
  void ItemAdded(model::TClipItem& item) override { Note("added", item); }
  void ItemChanged(model::TClipItem& item) override { Note("changed", item); }
  void ShowItem(model::TClipItem& item) override { Log.push_back("show " + item.GetCaption()); }
  // A null Active gives null. The tests expect no active clip when Active is a folder.
  model::TClip* ActiveClip() override { return Active ? Active->AsClip() : nullptr; }
  model::TClipFolder* ActiveFolder() override {
    if (!Active)
      return nullptr;
    // A folder counts as its own active folder, and a clip gives its parent. So with Active set to
    // Inner, the active folder is Work.
    return Active->IsFolder() ? Active->AsFolder() : Active->Parent();
  }
  void ShowProgram(int32_t flags) override { Log.push_back("show program " + std::to_string(flags)); }
  void HideProgram() override { Log.push_back("hide program"); }
  // Any name containing "missing" throws, and the session answers that with 0. Otherwise a new
  // empty collection goes right after the active page and is made active, so with page 4 active it
  // lands at index 5.
  model::TClipFile& OpenCollection(const std::string& fileName) override {
    if (fileName.find("missing") != std::string::npos)
      throw velmora::EVelmoraError("Cannot open file " + fileName);
    auto collection = std::make_unique<model::TClipFile>();
    collection->SetFileName(fileName);
    const size_t index = PageList.ActiveIndex() + 1;
    model::TClipFile& root = PageList.InsertCollection(index, std::move(collection), fileName, fileName);
    PageList.Activate(index);
    return root;
  }
  void CloseCollectionPage(size_t index) override {
    // The caption is read before RemoveCollection takes the page away.
    Log.push_back("close page " + PageList.Page(index).Caption);
    PageList.RemoveCollection(index);
  }
  // Placed and activated the same way as OpenCollection, with the caption "Untitled" and an empty
  // file name.
  model::TClipFile& NewCollection() override {
    const size_t index = PageList.ActiveIndex() + 1;
    model::TClipFile& root =
        PageList.InsertCollection(index, std::make_unique<model::TClipFile>(), "Untitled", "");
    PageList.Activate(index);
    return root;
  }
  void SetCollectionFileName(model::TClipFile& root, const std::string& fileName) override {
    root.SetFileName(fileName);
    // Logs the name taken from the new file: a path ending in Fresh.vmc logs "file name Fresh".
    Log.push_back("file name " + root.Name());
  }
  std::vector<std::string> ProgramFiles() const override { return ProgramFileNames; }
  void BeginVelPaste(TWindowId window) override { Log.push_back("velpaste " + std::to_string(window)); }
  void BeginVelType(TWindowId window) override { Log.push_back("veltype " + std::to_string(window)); }
  bool StartedForAutomation() const override { return ForAutomation; }
  bool ProgramWindowsVisible() const override { return WindowsVisible; }
  bool CollectionAutoSave() const override { return AutoSave; }
  void ShutDownAfterLastRelease() override { Log.push_back("shut down"); }

  model::TClipFile History, Recycle, All;
  shell::TPageList PageList;
  shell::TFixedRoots Roots{&History, &All, &Recycle};
  // Declared after PageList and Roots because it binds to both, and members are initialised in
  // declaration order.
  shell::TPageLookup PageLookup{PageList, Roots};
  // Not owned. Tests point it at any item, and null means nothing is active.
  model::TClipItem* Active = nullptr;
  std::vector<std::string> ProgramFileNames;
  std::function<void(model::TClipItem&)> OnItemChanged;  // told of every change, as a page is
  bool ForAutomation = false;
  bool WindowsVisible = false;
  // Only reported through CollectionAutoSave; no call in this class reads it.
  bool AutoSave = true;
  std::vector<std::string> Log;

 private:
  // Adds and changes also mark the item's file modified, which is what Modified() and
  // CheckCollectionModified see after AddClip. An item with no file is only logged and handed to
  // the hook.
  void Note(const char* what, model::TClipItem& item) {
    Log.push_back(what + (" " + item.GetCaption()));
    if (model::TClipFile* file = item.File())
      file->MarkModified();
    if (OnItemChanged)
      OnItemChanged(item);
  }
};

}  // namespace velmora::automation::testing
