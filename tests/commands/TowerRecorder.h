// Records what the window commands ask of the Tower window, in the same list as the main window's calls,
// so that tests see the order across both windows.
#pragma once

#include <string>
#include <vector>

#include "commands/TowerWindow.h"

namespace velmora::commands::testing {

class TTowerRecorder final : public TTowerWindow {
 public:
  // Calls must outlive the recorder.
  explicit TTowerRecorder(std::vector<std::string>& calls) : FCalls(calls) {}

  bool Exists = false;
  bool MainVisible = false;
  bool TowerVisible = false;

  bool TowerExists() const override { return Exists; }
  void CreateTower() override {
    Exists = true;
    FCalls.push_back("create tower");
  }
  void LendActivePage() override { FCalls.push_back("lend"); }
  void TakeActivePageBack() override { FCalls.push_back("take back"); }
  void ShowTower(bool show) override {
    TowerVisible = show;
    FCalls.push_back(show ? "tower show" : "tower hide");
  }
  void BringTowerToFront() override { FCalls.push_back("tower front"); }
  void FocusTowerClipTree() override { FCalls.push_back("tower focus tree"); }
  void RestoreApplication() override { FCalls.push_back("restore app"); }
  bool FormVisible(TProgramForm form) const override {
    return form == TProgramForm::Main ? MainVisible : form == TProgramForm::Tower && TowerVisible;
  }
  void FocusForm(TProgramForm form) override {
    FCalls.push_back(form == TProgramForm::Main ? "focus main" : "focus tower");
  }

 private:
  std::vector<std::string>& FCalls;
};

}  // namespace velmora::commands::testing
