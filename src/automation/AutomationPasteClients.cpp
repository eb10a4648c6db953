#include "automation/AutomationPasteClients.h"

#include "model/Clip.h"
#include "model/Errors.h"

namespace velmora::automation {

bool TAutomationPasteClients::IsConnected(platform::TWindowId window) {
  return FServer.FindAutomationObject(window) != nullptr;
}

void TAutomationPasteClients::FireVelPaste(platform::TWindowId window, const model::TClip& clip) {
  // The session is looked up again: a client may have let go of the window since the paste began.
  const std::shared_ptr<TVelmoraIntf> session = FServer.FindAutomationObject(window);
  if (session == nullptr)
    throw EVelmoraError("The application that connected this window to Velmora has let go of it.");
  FServer.FireVelPaste(*session, window, clip);
}

std::string TAutomationPasteClients::QueryVelType(platform::TWindowId window) {
  const std::shared_ptr<TVelmoraIntf> session = FServer.FindAutomationObject(window);
  return session != nullptr ? FServer.QueryVelType(*session, window) : std::string();
}

}  // namespace velmora::automation
