// The main window's side of the Tower: it makes the Tower on first use, lends it the active page's list
// or tree (the ClipHistory list, or a tree with its VelType panel) and takes it back when the page changes
// or the Tower is switched off, keeps the Tower's page list and search box in step, and shows, hides and
// focuses it for the window commands.
#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QTreeView>

#include "commands/SearchCommands.h"
#include "commands/WindowCommands.h"
#include "commands/qt/DMVelmora.h"
#include "components/qt/QvPageControl.h"
#include "shell/qt/FormTower.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SearchPages.h"
#include "shell/qt/SearchRow.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

using commands::TProgramForm;

void TFormVelmora::CreateTower() {
  if (FTower != nullptr)
    return;
  FTower = new TFormTower(*FDM);
  FTower->LoadPlacement(FContext.Hive());
  FSearch->AddSearchRow(*FTower->SearchRow(), *FDM);
  FSearch->Commands().SetTower(FTower);
  connect(FTower, &TFormTower::pageChosen, this, [this](size_t index) {
    if (index < FShell->Pages().Count())
      FShell->Pages().Activate(index);
  });
  connect(FTower, &TFormTower::closeRequested, this, &TFormVelmora::CloseTower);
  connect(FTower, &TFormTower::minimized, this, &TFormVelmora::TowerMinimized);
  connect(FTower, &TFormTower::filesDropped, this,
          [this](std::vector<std::string> files) { FShell->OpenDroppedFiles(std::move(files)); });
}

QAbstractItemView* TFormVelmora::ActiveListView() const {
  if (FShell->Pages().ActivePage().Kind == TPageKind::History)
    return FSheetHistory->List();
  if (auto sheet = FSheets.find(FPages->ActivePage()); sheet != FSheets.end())
    if (auto* tree = qobject_cast<TFrameTree*>(sheet->second))
      return tree->Tree();
  return nullptr;
}

bool TFormVelmora::TowerInUse() const {
  return FTower != nullptr && FWindowCommands->TowerVisible();
}

void TFormVelmora::LendActivePage() {
  TowerPagesChanged();
  TowerFollowActivePage();
}

void TFormVelmora::TakeActivePageBack() {
  GiveLentPageBack();
  // The list or tree is back beside its clip panel, at the width the pages share.
  ApplyTreeWidth();
}

void TFormVelmora::LendPage(components::TQvTabPage* tab, bool toTower) {
  auto sheet = FSheets.find(tab);
  if (sheet == FSheets.end() || FTower == nullptr)
    return;
  if (auto* history = qobject_cast<TSheetHistory*>(sheet->second)) {
    if (toTower)
      history->LendList(*FTower->PanelLent());
    else
      history->TakeListBack();
  } else if (auto* tree = qobject_cast<TFrameTree*>(sheet->second)) {
    tree->MoveTreeTo(toTower ? FTower->PanelLent() : nullptr);
  }
}

void TFormVelmora::GiveLentPageBack() {
  if (FLentTab == nullptr)
    return;
  LendPage(FLentTab, false);
  FLentTab = nullptr;
}

void TFormVelmora::TowerFollowActivePage() {
  if (!TowerInUse())
    return;
  components::TQvTabPage* active = FPages->ActivePage();
  if (active != FLentTab) {
    // The page left behind gets its part back; the Clipboard page lends nothing.
    GiveLentPageBack();
    LendPage(active, true);
    FLentTab = active;
  }
  FTower->SelectPage(FShell->Pages().ActiveIndex());
  FTower->ShowSearchBox(FSearch->Commands().SearchText(), FSearch->Commands().History());
}

void TFormVelmora::TowerPagesChanged() {
  if (!TowerInUse())
    return;
  std::vector<std::string> captions;
  for (size_t index = 0; index < FShell->Pages().Count(); ++index)
    captions.push_back(FShell->Pages().Page(index).Caption);
  FTower->FillPages(captions, FShell->Pages().ActiveIndex());
}

void TFormVelmora::ShowTower(bool show) {
  if (FTower == nullptr)
    return;
  if (!show) {
    FTower->hide();
    return;
  }
  FTower->setWindowState(FTower->windowState() & ~Qt::WindowMinimized);
  FTower->show();
}

void TFormVelmora::BringTowerToFront() {
  if (FTower == nullptr)
    return;
  FTower->raise();
  FTower->activateWindow();
}

void TFormVelmora::FocusTowerClipTree() {
  if (FTower == nullptr)
    return;
  FTower->activateWindow();
  QAbstractItemView* view = ActiveListView();
  (view != nullptr ? static_cast<QWidget*>(view) : FTower->ListPages())->setFocus(Qt::ShortcutFocusReason);
}

void TFormVelmora::RestoreApplication() {
  if (FTower != nullptr && FTower->isMinimized() && FWindowCommands->TowerVisible())
    FTower->showNormal();
}

bool TFormVelmora::FormVisible(TProgramForm form) const {
  switch (form) {
    case TProgramForm::Main:
      return isVisible() && !isMinimized();
    case TProgramForm::Tower:
      return FTower != nullptr && FTower->isVisible() && !FTower->isMinimized();
    case TProgramForm::None:
      break;
  }
  return false;
}

void TFormVelmora::FocusForm(TProgramForm form) {
  if (form == TProgramForm::Main)
    activateWindow();
  else if (form == TProgramForm::Tower && FTower != nullptr)
    FTower->activateWindow();
}

bool TFormVelmora::TowerIsActiveForm() const {
  return TowerInUse() && FTower->isActiveWindow();
}

void TFormVelmora::CloseTower() {
  if (FTower == nullptr)
    return;
  // Without a tray icon nothing could bring a hidden Tower back: it is minimised instead.
  if (!FTray.IsActive()) {
    FTower->showMinimized();
    return;
  }
  FTower->hide();
  close();
  FWindowCommands->FormHidden(TProgramForm::Tower);
}

void TFormVelmora::TowerMinimized() {
  // The whole program goes down with the Tower and comes back with it.
  FWindowCommands->FormHidden(TProgramForm::Tower);
  if (isVisible() && !isMinimized())
    showMinimized();
}

}  // namespace velmora::shell::qt
