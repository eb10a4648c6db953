// The paste modes' view of the automation service: a window an automation client connected takes pasted
// clips as events and answers the VelType query, instead of receiving keys.
#pragma once

#include "automation/AutomationServer.h"
#include "commands/VelPasteClients.h"

namespace velmora::automation {

class TAutomationPasteClients final : public commands::TVelPasteClients {
 public:
  // Server must outlive the object.
  explicit TAutomationPasteClients(TAutomationServer& server) : FServer(server) {}

  // Connected and able to take the clip: the window's session has a receiver.
  bool IsConnected(platform::TWindowId window) override;
  // Raises EVelmoraError when the window's client left meanwhile or none of its receivers took the clip.
  void FireVelPaste(platform::TWindowId window, const model::TClip& clip) override;
  std::string QueryVelType(platform::TWindowId window) override;

 private:
  TAutomationServer& FServer;
};

}  // namespace velmora::automation
