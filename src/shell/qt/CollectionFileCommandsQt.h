// The collection file commands in the running program: New, Open, Save As, Rename / Move, Close and Delete
// as the handlers of the window's actions, the reopen list in the Open button's drop-down and in the tray
// menu's "Reopen" submenu, the timer of the automatic save, and the questions that a closing page or the
// shutdown asks.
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

class QMenu;

namespace velmora::components::qt {
class THistoryMenu;
}
namespace velmora::shell::qt {

class TFormVelmora;
using commands::TAutoSave;
using commands::TCollectionFileCommands;
using commands::TDiskCollectionFileSystem;
using commands::qt::TFileCommandDialogs;

// How often the automatic save looks and how old a change must be; shorter only in tests of the program.
struct TAutoSaveTiming {
  std::chrono::milliseconds Interval{commands::kAutoSaveIntervalMs};
  std::chrono::nanoseconds Delay{model::kAutoSaveDelay};
};

class TCollectionFileCommandsQt final : public QObject {
  Q_OBJECT

 public:
  // Form and Context must outlive this object. Loads the reopen list, answers the window's save questions
  // from now on and starts the automatic save.
  TCollectionFileCommandsQt(TFormVelmora& form, shell::TAppContext& context, TAutoSaveTiming timing = {});
  ~TCollectionFileCommandsQt() override;

  TCollectionFileCommands& Commands() { return *FCommands; }
  // The reopen list for the Open button's drop-down; rebuilt whenever the list changes.
  QMenu* PopupOpen() const;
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
  TFormVelmora& FForm;
  shell::TAppContext& FContext;
  TDiskCollectionFileSystem FFiles;
  TFileCommandDialogs FDialogs;
  std::unique_ptr<TCollectionFileCommands> FCommands;
  std::unique_ptr<TAutoSave> FAutoSave;
  QTimer FTimerAutoSave;
  // Goes before the commands that own its list (members are destroyed in reverse order).
  std::unique_ptr<components::qt::THistoryMenu> FHistoryMenu;
};

}  // namespace velmora::shell::qt
