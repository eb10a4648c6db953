/*
 * Builds the error texts that must include a number, the unknown collection or item ID or the
 * cookie, each as one sentence ending in a period.
 */
#include "automation/AutomationErrors.h"

namespace velmora::automation {

std::string NoCollectionMessage(uint32_t id) {
  return "No open collection has the ID " + std::to_string(id) + ".";
}

std::string NoItemMessage(uint32_t id) {
  return "No clip or folder has the ID " + std::to_string(id) + ".";
}

std::string UnknownCookieMessage(uint32_t cookie) {
  return "No event receiver is advised with the cookie " + std::to_string(cookie) + ".";
}

}  // namespace velmora::automation
