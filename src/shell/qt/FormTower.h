// The Tower: a narrow second top-level window ("Velmora Tower") with its toolbar, the list of the main
// window's pages, the list or tree the active page lends it, and a search box sharing the search text of
// the pages. It owns no page: the main window decides what it shows and takes it back. Closing it hides
// it; files dropped on it open as collections.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "commands/SearchCommands.h"
#include "platform/Hive.h"

class QListWidget;
class QSplitter;

namespace velmora::commands::qt {
class TDMVelmora;
}

namespace velmora::shell::qt {

class TSearchRow;

// Where the Tower keeps its placement ("Max", "Rect").
inline constexpr char kTowerKeyPath[] = "Software\\Morvex\\Velmora\\Tower";

class TFormTower : public QWidget, public commands::TSearchTower {
  Q_OBJECT

 public:
  // A window of its own (no parent): the window manager treats it as a peer of the main window. DM must
  // outlive the window.
  explicit TFormTower(commands::qt::TDMVelmora& dm);
  ~TFormTower() override;

  QListWidget* ListPages() const { return FListPages; }
  // The panel whose layout takes the lent list or tree, below the clip toolbar.
  QWidget* PanelLent() const { return FPanelLent; }
  TSearchRow* SearchRow() const { return FSearchRow; }

  // Shows the page captions and selects the active page.
  void FillPages(const std::vector<std::string>& captions, size_t active);
  void SelectPage(size_t active);

  // The placement in the Tower key: a missing key or an unreadable placement leaves the window's default
  // size and lets the window manager place it.
  void LoadPlacement(platform::THive& hive);
  void SavePlacement(platform::THive& hive) const;

  // commands::TSearchTower
  bool IsActiveForm() const override;
  void ShowSearchBox(const std::string& text, const std::vector<std::string>& history) override;

 signals:
  // The user chose a page in the page list.
  void pageChosen(size_t index);
  // The close button was pressed; the window stays as it is until its owner decides.
  void closeRequested();
  void minimized();
  // Collection files were dropped on the window.
  void filesDropped(std::vector<std::string> files);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool FFilling = false;
  QListWidget* FListPages = nullptr;
  QSplitter* FSplitter = nullptr;
  QWidget* FPanelLent = nullptr;
  TSearchRow* FSearchRow = nullptr;
};

}  // namespace velmora::shell::qt
