// The receiver of one client's events. A bus adaptor forwards each call to the client and waits for its
// answer a bounded time; a client that fails, answers with an error or does not answer in time raises, and
// the service then drops that receiver.
#pragma once

#include <cstdint>
#include <string>

#include "automation/AutomationHost.h"
#include "automation/AutomationValue.h"

namespace velmora::automation {

class TAutomationEventSink {
 public:
  virtual ~TAutomationEventSink() = default;
  // Paste Clip (an item value) into the control with the keyboard focus on Window.
  virtual void VelPaste(TWindowId window, const TAutomationValue& clip) = 0;
  // The user shuts Velmora down: the client should let go of its session.
  virtual void ShutdownNotification() = 0;
  // The selected text or the word at the cursor in Window's active control; empty for none.
  virtual std::string QueryVelType(TWindowId window) = 0;
  // The API version the client was written for.
  virtual int32_t QuerySupportedVersion() = 0;
};

}  // namespace velmora::automation
