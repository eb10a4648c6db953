// The collection file commands' dialogs on the desktop: Qt's file dialogs with the collection filter and
// the program's message boxes (TMessenger), all modal to the main window, so that while one is open the
// program counts as busy with the user (a later instance does not steal the foreground).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "commands/FileCommandHost.h"

class QWidget;

namespace velmora::commands::qt {

inline constexpr char kOpenDialogTitle[] = "Open Velmora Collection";
inline constexpr char kSaveDialogTitle[] = "Save Velmora Collection";
inline constexpr char kRenameDialogTitle[] = "Rename or Move an Velmora Collection";

// "Velmora Collection (*.vmc)" and all files.
QStringList CollectionFileFilters();

class TFileCommandDialogs final : public TFileCommandHost {
 public:
  // What the window does for the commands: bring itself to the front, show a message without stopping
  // the user, and the All Collections view while its page is shown.
  struct TWindowHooks {
    std::function<void()> Restore;
    std::function<void(const std::string&)> ShowNotice;
    std::function<model::TClipFile*()> AllCollectionsView;
  };
  // Window must outlive this object.
  TFileCommandDialogs(QWidget& window, TWindowHooks hooks) : FWindow(window), FHooks(std::move(hooks)) {}

  void Restore() override;
  std::vector<std::string> AskOpenFiles() override;
  std::optional<std::string> AskSaveName(TSaveDialogKind kind, const std::string& initialPath) override;
  int ShowMessage(const components::TMessengerSettings& box) override;
  void ShowNotice(const std::string& message) override;
  bool UserPresent() const override;
  model::TClipFile* AllCollectionsView() override;

 private:
  QWidget& FWindow;
  TWindowHooks FHooks;
  QString FLastFolder;  // where the last file was chosen in this run
};

}  // namespace velmora::commands::qt
