#include "shell/StartupPlan.h"

#include <utility>

namespace velmora::shell {

TProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  TProgramOptions options;
  for (const std::string& argument : arguments) {
    if (argument == kMinimizedOption)
      options.Minimized = true;
    else if (argument == kAutomationOption)
      options.Automation = true;
    else
      options.Arguments.push_back(argument);
  }
  return options;
}

platform::TInstanceMessage HandOverMessage(const TProgramOptions& options, std::vector<std::string> files) {
  if (files.empty() && options.Automation)
    return platform::TInstanceMessage::AutomationStart();
  return platform::TInstanceMessage::ForFiles(std::move(files));
}

TInstanceOutcome DecideInstanceOutcome(const platform::TInstanceStart& start) {
  using TRole = platform::TInstanceStart::TRole;
  switch (start.Role) {
    case TRole::HandedOver:
      return {false, 0, {}};  // the running instance has the files; nothing more to do here
    case TRole::Failed:
      return {false, 1, start.Problem};
    case TRole::First:
    case TRole::Alone:
      break;
  }
  // A listening problem or a silent lock holder: run, and say why later starts may not find us.
  return {true, 0, start.Problem};
}

TStartupPlan PlanStartup(bool startHidden, const TWindowMode& mode, bool trayAvailable,
                         bool startedForAutomation) {
  TStartupPlan plan;
  if (startHidden && (trayAvailable || startedForAutomation)) {
    plan.ActivateBeforeShowing = true;
    plan.ApplyTowerMode = mode.UseTower;
    return plan;  // only the tray icon
  }
  if (mode.UseTower) {
    plan.ActivateBeforeShowing = true;
    plan.ApplyTowerMode = true;
    plan.ShowTower = true;
    plan.ShowMain = mode.UseMain;
    plan.FocusMain = mode.UseMain;
    return plan;
  }
  // The main window alone; its first showing runs the first activation.
  plan.ShowMain = true;
  plan.FocusMain = true;
  return plan;
}

}  // namespace velmora::shell
