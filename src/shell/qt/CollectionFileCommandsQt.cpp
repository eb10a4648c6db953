/*
 * Builds the running program's collection file commands and ties them into the window. The
 * constructor creates the command object over the desktop file system and dialogs bound to the
 * form. It loads the reopen list from the hive and attaches one history menu to both the Open
 * popup and the tray's Reopen submenu. It then registers the commands with the dispatcher and
 * starts the auto-save timer. The destructor undoes this in reverse: it stops the timer first so
 * no Tick reaches the commands while they are torn down, then unregisters, detaches both menus and
 * clears the form's pointer.
 */
#include "shell/qt/CollectionFileCommandsQt.h"

#include <QMenu>

#include "commands/CommandDispatcher.h"
#include "commands/qt/DMVelmora.h"
#include "components/HistoryMenuItems.h"
#include "components/qt/HistoryMenu.h"
#include "shell/qt/FormVelmora.h"

namespace velmora::shell::qt {

using commands::TMenuId;

TCollectionFileCommandsQt::TCollectionFileCommandsQt(TFormVelmora& form, shell::TAppContext& context,
                                                     TAutoSaveTiming timing)
    : FForm(form),
      FContext(context),
      FFiles(context.Desktop()),
      FDialogs(form, {[&form] { form.Restore(); },
                      [&form](const std::string& message) { form.ShowNotice(message); },
                      [&form] { return form.AllCollectionsView(); }}) {
  // FCommands must exist before FAutoSave, which is built on it, and before the history menu,
  // which is given its reopen list.
  FCommands = std::make_unique<TCollectionFileCommands>(context, form.Shell(), FFiles, FDialogs);
  FAutoSave = std::make_unique<TAutoSave>(*FCommands, timing.Delay);
  FCommands->ReopenList().Load(context.Hive());
  FForm.SetFileCommands(FCommands.get());

  FHistoryMenu = std::make_unique<components::qt::THistoryMenu>(FCommands->ReopenList().List(),
                                                                components::ReopenCollectionMenuTexts());
  FHistoryMenu->SetMaintainColumnCaption(QStringLiteral("Velmora Collection"));
  FHistoryMenu->OnHistory = [this](int index) { FCommands->Reopen(index); };
  FHistoryMenu->OnMaintain = [this] { Maintain(); };
  // The Maintain dialog hands back its entries; only their Text, the file names, is passed on to
  // MaintainOpen.
  FHistoryMenu->OnMaintainOpen = [this](const std::vector<components::THistoryEntry>& entries, QWidget*) {
    std::vector<std::string> files;
    for (const components::THistoryEntry& entry : entries)
      files.push_back(entry.Text);
    FCommands->MaintainOpen(files);
  };
  // The list shows under the Open button and in the tray menu.
  FHistoryMenu->AddMenu(PopupOpen());
  FHistoryMenu->AddMenu(FForm.DM()->Menu(TMenuId::PopupReopen));
  // From now on the file actions run these commands.
  FCommands->RegisterWith(FForm.DM()->Dispatcher());
  FForm.DM()->QueueUpdate();

  FTimerAutoSave.setInterval(timing.Interval);
  connect(&FTimerAutoSave, &QTimer::timeout, this, [this] { FAutoSave->Tick(); });
  FTimerAutoSave.start();
}

TCollectionFileCommandsQt::~TCollectionFileCommandsQt() {
  FTimerAutoSave.stop();
  TCollectionFileCommands::Unregister(FForm.DM()->Dispatcher());
  FHistoryMenu->RemoveMenu(FForm.DM()->Menu(TMenuId::PopupReopen));
  FHistoryMenu->RemoveMenu(PopupOpen());
  FForm.SetFileCommands(nullptr);
}

QMenu* TCollectionFileCommandsQt::PopupOpen() const {
  return FForm.DM()->Menu(TMenuId::PopupOpen);
}

void TCollectionFileCommandsQt::Maintain() {
  FDialogs.Restore();
  FHistoryMenu->Maintain(&FForm);
}

}  // namespace velmora::shell::qt
