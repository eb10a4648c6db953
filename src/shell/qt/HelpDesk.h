// The help on screen: runs the Help menu's commands for the main window (the support dialog and the About
// box are shown here), and answers F1 and the Help buttons anywhere in the program by opening the page of
// what the user is in: the menu item under the mouse, the dialog or message box, the list, tree or editor
// of the main window, else the table of contents. Failures are shown as messages.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "commands/HelpCommands.h"

class QMenu;
class QWidget;

namespace velmora::shell::qt {

class THelpDesk final : public QObject, public commands::THelpWindow {
  Q_OBJECT

 public:
  // MainWindow parents the dialogs; ShowError shows a failure while no dialog is open (over a dialog, a
  // message box of the dialog tells it). Desktop must outlive the object.
  THelpDesk(platform::TDesktopServices& desktop, QWidget& mainWindow, std::optional<std::string> helpFolder,
            std::function<void(const std::string&)> showError);

  commands::THelpCommands& Commands() { return FCommands; }
  // Watches the application's events for F1 and help requests from then on.
  void Install();

  void ShowTechSupport() override;
  void ShowAboutBox() override;
  // The page F1 shows with the focus in Widget, or over the active item of an open Menu.
  void HelpForWidget(const QWidget* widget);
  void HelpForMenu(const QMenu& menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a help action, showing its failure instead of raising it.
  void Guarded(const std::function<void()>& action);

  platform::TDesktopServices& FDesktop;
  QWidget& FMainWindow;
  commands::THelpCommands FCommands;
  std::function<void(const std::string&)> FShowError;
  bool FInstalled = false;
};

}  // namespace velmora::shell::qt
