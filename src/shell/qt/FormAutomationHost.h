// The main window as the automation service sees it: its pages and lookups by ID, what a change made by
// another program does to the page showing it, showing and hiding the program, the collection commands, and
// the facts of the last-release rule.
#pragma once

#include <functional>

#include "automation/AutomationHost.h"
#include "commands/ClipPage.h"
#include "commands/CollectionFileCommands.h"
#include "shell/AppContext.h"
#include "shell/PageLookup.h"

namespace velmora::shell::qt {

class TFormVelmora;

class TFormAutomationHost final : public automation::TAutomationHost {
 public:
  // All must outlive the host. StartedForAutomation: the program was started for an automation client.
  TFormAutomationHost(TFormVelmora& form, commands::TCollectionFileCommands& fileCommands,
                      TAppContext& context, bool startedForAutomation);

  const TPageList& Pages() const override;
  const TPageLookup& Lookup() const override;
  void ItemRemoving(model::TClipItem& item) override;
  void ItemAdded(model::TClipItem& item) override;
  void ItemChanged(model::TClipItem& item) override;
  void ShowItem(model::TClipItem& item) override;
  model::TClip* ActiveClip() override;
  model::TClipFolder* ActiveFolder() override;
  void ShowProgram(int32_t flags) override;
  void HideProgram() override;
  model::TClipFile& OpenCollection(const std::string& fileName) override;
  void CloseCollectionPage(size_t index) override;
  model::TClipFile& NewCollection() override;
  void SetCollectionFileName(model::TClipFile& root, const std::string& fileName) override;
  std::vector<std::string> ProgramFiles() const override;
  void BeginVelPaste(automation::TWindowId window) override;
  void BeginVelType(automation::TWindowId window) override;
  bool StartedForAutomation() const override { return FStartedForAutomation; }
  bool ProgramWindowsVisible() const override;
  bool CollectionAutoSave() const override;
  void ShutDownAfterLastRelease() override;

 private:
  void BeginPasteMode(automation::TWindowId window, bool velType);
  // The active page's view when it shows Root.
  commands::TClipPage* PageShowing(const model::TClipItem& root) const;

  TFormVelmora& FForm;
  commands::TCollectionFileCommands& FFileCommands;
  TAppContext& FContext;
  const bool FStartedForAutomation;
  mutable TFixedRoots FRoots;  // refreshed on every lookup: the All Collections view comes and goes
  TPageLookup FLookup;
};

}  // namespace velmora::shell::qt
