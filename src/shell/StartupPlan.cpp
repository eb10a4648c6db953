#include "shell/StartupPlan.h"

namespace velmora::shell {

TProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  TProgramOptions options;
  for (const std::string& argument : arguments) {
    if (argument == kMinimizedOption)
      options.Minimized = true;
    else
      options.Arguments.push_back(argument);
  }
  return options;
}

TStartupPlan PlanStartup(bool startHidden, const TWindowMode& mode, bool trayAvailable) {
  TStartupPlan plan;
  if (startHidden && trayAvailable) {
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
