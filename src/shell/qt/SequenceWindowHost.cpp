#include "shell/qt/SequenceWindowHost.h"

#include <QWidget>
#include <string>

#include "commands/ActionPictures.h"
#include "commands/ActionTable.h"
#include "commands/SequencePaste.h"
#include "model/Errors.h"
#include "platform/TrayIcon.h"

namespace velmora::shell::qt {

namespace {

// The tray icon while nothing is armed: the program's own, as the window first shows it.
constexpr char kProgramTrayIcon[] = "edit-paste";

// The tray takes an image file, a resource path or a theme name: the command's own picture where it has
// one, else its theme name.
std::string TrayPictureOf(commands::TActionId id) {
  const commands::TPicture picture = commands::PictureOf(commands::ActionInfo(id).ImageIndex);
  if (!picture.OwnName.empty())
    return ":/velmora/pictures/" + std::string(picture.OwnName) + ".svg";
  return std::string(picture.ThemeName);
}

}  // namespace

TSequenceWindowHost::TSequenceWindowHost(QWidget& window, platform::TTrayIcon& tray,
                                         std::function<commands::TClipPage*()> activePage,
                                         std::function<void()> changed)
    : FWindow(window), FTray(tray), FActivePage(std::move(activePage)), FChanged(std::move(changed)) {}

bool TSequenceWindowHost::LeavePasteMode() {
  return false;  // no paste mode is ever on in this window
}

void TSequenceWindowHost::SendClipAndHide(model::TClip&) {
  // Only asked after a paste mode was left, which never happens here; should it be asked, the user learns
  // that nothing was pasted.
  throw EVelmoraError("Pasting into other applications is not available in this version.");
}

void TSequenceWindowHost::SequenceArmChanged(commands::TSequenceArm arm) {
  const std::string caption = commands::SequenceCaption(arm);
  FWindow.setWindowTitle(QString::fromStdString(caption));
  FTray.SetToolTip(caption);
  switch (arm) {
    case commands::TSequenceArm::Up:
      FTray.SetIcon(TrayPictureOf(commands::TActionId::SequencePasteUp));
      break;
    case commands::TSequenceArm::Down:
      FTray.SetIcon(TrayPictureOf(commands::TActionId::SequencePasteDown));
      break;
    case commands::TSequenceArm::Off:
      FTray.SetIcon(kProgramTrayIcon);
      break;
  }
  if (FChanged)
    FChanged();
}

commands::TClipPage* TSequenceWindowHost::SequencePage() {
  return FActivePage();
}

}  // namespace velmora::shell::qt
