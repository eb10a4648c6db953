#include "automation/AutomationPasteClients.h"

#include "model/Clip.h"
#include "model/Errors.h"

namespace velmora::automation {

bool TAutomationPasteClients::IsConnected(platform::TWindowId window) {
  // A client that connected the window but has no receiver (never advised one, or it was dropped) could
  // not take the clip: the window is then pasted into as any other.
  const std::shared_ptr<TVelmoraIntf> session = FServer.FindAutomationObject(window);
  return session != nullptr && session->SinkCount() > 0;
}

void TAutomationPasteClients::FireVelPaste(platform::TWindowId window, const model::TClip& clip) {
  // The session is looked up again: a client may have let go of the window since the paste began.
  const std::shared_ptr<TVelmoraIntf> session = FServer.FindAutomationObject(window);
  if (session == nullptr)
    throw EVelmoraError("The application that connected this window to Velmora has let go of it.");
  if (FServer.FireVelPaste(*session, window, clip) == 0)
    throw EVelmoraError("The application that connected this window to Velmora no longer takes clips.");
}

std::string TAutomationPasteClients::QueryVelType(platform::TWindowId window) {
  const std::shared_ptr<TVelmoraIntf> session = FServer.FindAutomationObject(window);
  return session != nullptr ? FServer.QueryVelType(*session, window) : std::string();
}

}  // namespace velmora::automation
