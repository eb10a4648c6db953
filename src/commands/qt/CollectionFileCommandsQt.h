// The collection file commands in the running program: New, Open, Save As, Rename / Move, Close and Delete
// as slots for the program's actions, the reopen list as a menu (the Open button's drop-down) and as items
// for the tray menu's "Reopen" submenu, the timer of the automatic save, and the questions that a closing
// page or the shutdown asks.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

#include "commands/AutoSave.h"
#include "commands/CollectionFileCommands.h"
#include "commands/CollectionFileSystem.h"
#include "commands/qt/FileCommandDialogs.h"
#include "platform/TrayIcon.h"

class QMenu;

namespace velmora::components::qt {
class THistoryMenu;
}
namespace velmora::shell::qt {
class TFormVelmora;
}

namespace velmora::commands::qt {

// How often the automatic save looks and how old a change must be; shorter only in tests of the program.
struct TAutoSaveTiming {
  std::chrono::milliseconds Interval{kAutoSaveIntervalMs};
  std::chrono::nanoseconds Delay{model::kAutoSaveDelay};
};

// The tray submenu's caption.
inline constexpr char kTrayReopenCaption[] = "&Reopen Velmora Collection";

class TCollectionFileCommandsQt final : public QObject {
  Q_OBJECT

 public:
  // Form and Context must outlive this object. Loads the reopen list, answers the window's save questions
  // from now on and starts the automatic save.
  TCollectionFileCommandsQt(shell::qt::TFormVelmora& form, shell::TAppContext& context,
                            TAutoSaveTiming timing = {});
  ~TCollectionFileCommandsQt() override;

  TCollectionFileCommands& Commands() { return *FCommands; }
  // The reopen list for the Open button's drop-down; rebuilt whenever the list changes.
  QMenu* PopupOpen() const { return FPopupOpen.get(); }
  // The reopen list as tray menu items, with ids from FirstId on; TrayItemChosen takes them back.
  std::vector<platform::TTrayMenuItem> TrayReopenItems(int firstId) const;
  // Runs the tray item Id made by TrayReopenItems(FirstId); false when it is not one of them.
  bool TrayItemChosen(int firstId, int id);
  // The timer of the automatic save, running for the whole program.
  QTimer& TimerAutoSave() { return FTimerAutoSave; }

 public slots:
  void New() { FCommands->New(); }
  void Open() { FCommands->Open(); }
  void SaveAs() { FCommands->SaveAs(); }
  void Rename() { FCommands->Rename(); }
  void Close() { FCommands->Close(); }
  void Delete() { FCommands->Delete(); }
  // The Maintain List dialog on the reopen list.
  void Maintain();

 private:
  shell::qt::TFormVelmora& FForm;
  shell::TAppContext& FContext;
  TDiskCollectionFileSystem FFiles;
  TFileCommandDialogs FDialogs;
  std::unique_ptr<TCollectionFileCommands> FCommands;
  std::unique_ptr<TAutoSave> FAutoSave;
  QTimer FTimerAutoSave;
  std::unique_ptr<QMenu> FPopupOpen;
  // Goes before the commands that own its list (members are destroyed in reverse order).
  std::unique_ptr<components::qt::THistoryMenu> FHistoryMenu;
};

}  // namespace velmora::commands::qt
