// Applications connected through the automation interface that take pasted clips themselves. The
// automation service implements it; without one, no window belongs to a connected application.
#pragma once

#include <string>

#include "platform/WindowSystem.h"

namespace velmora::model {
class TClip;
}

namespace velmora::commands {

class TVelPasteClients {
 public:
  virtual ~TVelPasteClients() = default;
  // An application connected Window to receive VelPaste events.
  virtual bool IsConnected(platform::TWindowId window) = 0;
  // Raises the VelPaste event with the clip for the application that connected Window; the application
  // pastes it itself and reports nothing back.
  virtual void FireVelPaste(platform::TWindowId window, const model::TClip& clip) = 0;
  // The text the application offers as the VelType abbreviation (its selection or the word at the
  // cursor); empty when no receiver answers.
  virtual std::string QueryVelType(platform::TWindowId window) = 0;
};

}  // namespace velmora::commands
