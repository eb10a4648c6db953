/*
 * Connects the toolkit-free collection file commands to the Qt program. The constructor builds the
 * commands and the automatic save over this object's file system and dialogs, loads the reopen
 * list, hands the commands to the form, builds the reopen drop-down and starts the save timer. The
 * destructor stops the timer, detaches the menu and unhooks the form. TrayReopenItems turns the
 * reopen list into tray items, and TrayItemChosen maps their ids back to the same actions, so both
 * must be called with one FirstId.
 */
#include "commands/qt/CollectionFileCommandsQt.h"

#include <QMenu>

#include "components/HistoryMenuItems.h"
#include "components/qt/HistoryMenu.h"
#include "shell/qt/FormVelmora.h"

namespace velmora::commands::qt {

TCollectionFileCommandsQt::TCollectionFileCommandsQt(shell::qt::TFormVelmora& form,
                                                     shell::TAppContext& context, TAutoSaveTiming timing)
    : FForm(form),
      FContext(context),
      FFiles(context.Desktop()),
      FDialogs(form, {[&form] { form.Restore(); },
                      [&form](const std::string& message) { form.ShowNotice(message); },
                      [&form] { return form.AllCollectionsView(); }}) {
  // FFiles and FDialogs are declared before FCommands, so both are already constructed when they
  // are passed here.
  FCommands = std::make_unique<TCollectionFileCommands>(context, form.Shell(), FFiles, FDialogs);
  FAutoSave = std::make_unique<TAutoSave>(*FCommands, timing.Delay);
  // The saved list is loaded from the hive before the history menu is built over the same list.
  FCommands->ReopenList().Load(context.Hive());
  FForm.SetFileCommands(FCommands.get());

  FPopupOpen = std::make_unique<QMenu>();
  FHistoryMenu = std::make_unique<components::qt::THistoryMenu>(FCommands->ReopenList().List(),
                                                                components::ReopenCollectionMenuTexts());
  FHistoryMenu->SetMaintainColumnCaption(QStringLiteral("Velmora Collection"));
  FHistoryMenu->OnHistory = [this](int index) { FCommands->Reopen(index); };
  FHistoryMenu->OnMaintain = [this] { Maintain(); };
  // The dialog's chosen entries are reduced to their text before the commands open them; the
  // widget argument is not used.
  FHistoryMenu->OnMaintainOpen = [this](const std::vector<components::THistoryEntry>& entries, QWidget*) {
    std::vector<std::string> files;
    for (const components::THistoryEntry& entry : entries)
      files.push_back(entry.Text);
    FCommands->MaintainOpen(files);
  };
  FHistoryMenu->AddMenu(FPopupOpen.get());

  // The timer only drives TAutoSave::Tick; how old a change must be before it is saved is the
  // Delay given to TAutoSave above.
  FTimerAutoSave.setInterval(timing.Interval);
  connect(&FTimerAutoSave, &QTimer::timeout, this, [this] { FAutoSave->Tick(); });
  FTimerAutoSave.start();
}

TCollectionFileCommandsQt::~TCollectionFileCommandsQt() {
  // The timer is stopped first so that no tick reaches the automatic save while members are torn
  // down; the form then forgets the commands before they are destroyed.
  FTimerAutoSave.stop();
  FHistoryMenu->RemoveMenu(FPopupOpen.get());
  FForm.SetFileCommands(nullptr);
}

void TCollectionFileCommandsQt::Maintain() {
  FDialogs.Restore();
  FHistoryMenu->Maintain(&FForm);
}

std::vector<platform::TTrayMenuItem> TCollectionFileCommandsQt::TrayReopenItems(int firstId) const {
  std::vector<platform::TTrayMenuItem> items;
  const std::vector<components::THistoryMenuItem> menu = components::BuildHistoryMenuItems(
      FCommands->ReopenList().List(), components::ReopenCollectionMenuTexts(),
      components::THistoryMenuLimits{});
  // Ids: FirstId + entry index for entries, then three fixed ids past the most entries a list keeps.
  const int commandIds = firstId + kReopenListMaxCount;
  for (const components::THistoryMenuItem& item : menu) {
    platform::TTrayMenuItem tray;
    tray.Caption = item.Caption;
    tray.Enabled = item.Enabled;
    switch (item.Kind) {
      case components::THistoryMenuItemKind::Entry:
        tray.Id = firstId + item.Index;
        break;
      case components::THistoryMenuItemKind::Separator:
        tray = platform::TTrayMenuItem::MakeSeparator();
        break;
      case components::THistoryMenuItemKind::Maintain:
        tray.Id = commandIds;
        break;
      case components::THistoryMenuItemKind::Freshen:
        tray.Id = commandIds + 1;
        break;
      case components::THistoryMenuItemKind::Clear:
        tray.Id = commandIds + 2;
        break;
      case components::THistoryMenuItemKind::Empty:
        // The placeholder for an empty list gets id 0, which TrayItemChosen turns down for any
        // positive FirstId.
        tray.Id = 0;
        break;
    }
    items.push_back(std::move(tray));
  }
  return items;
}

bool TCollectionFileCommandsQt::TrayItemChosen(int firstId, int id) {
  const int commandIds = firstId + kReopenListMaxCount;
  // Inverts TrayReopenItems' numbering: ids in [FirstId, FirstId + limit) are entry indexes, and
  // the next three are Maintain, Freshen and Clear.
  if (id >= firstId && id < commandIds)
    FCommands->Reopen(id - firstId);
  else if (id == commandIds)
    Maintain();
  else if (id == commandIds + 1)
    FCommands->ReopenList().List().Freshen();
  else if (id == commandIds + 2)
    FCommands->ReopenList().List().Clear();
  else
    return false;
  return true;
}

}  // namespace velmora::commands::qt
