// The failures the automation service reports to the calling program: each carries a readable message and
// a kind, which a bus adaptor turns into an error name.
#pragma once

#include <cstdint>
#include <string>

#include "model/Errors.h"

namespace velmora::automation {

enum class TAutomationErrorKind : uint8_t {
  Failed,          // anything else, with the underlying message
  NotFound,        // an ID that names nothing where something is required
  Refused,         // a change the target does not allow
  InvalidValue,    // a malformed item value
  UnknownSession,  // a session that was released
  UnknownCookie,   // Unadvise of a receiver that is not advised
};

class EAutomationError : public EVelmoraError {
 public:
  EAutomationError(TAutomationErrorKind kind_, const std::string& message)
      : EVelmoraError(message), FKind(kind_) {}
  TAutomationErrorKind Kind() const { return FKind; }

 private:
  TAutomationErrorKind FKind;
};

// The message texts.
inline constexpr char kMalformedValuePrefix[] = "The item value is malformed: ";
std::string NoCollectionMessage(uint32_t id);
std::string NoItemMessage(uint32_t id);
inline constexpr char kNotAFolderMessage[] = "The parent must be a folder or a collection, not a clip.";
inline constexpr char kCannotModifyMessage[] =
    "The item cannot be changed: the All Collections view and the Recycle Bin are read-only.";
inline constexpr char kNoFoldersInHistoryMessage[] = "The ClipHistory cannot hold folders.";
inline constexpr char kMoveIntoItselfMessage[] =
    "A folder cannot be moved into itself or one of its subfolders.";
inline constexpr char kMoveRootMessage[] = "A collection cannot be moved.";
inline constexpr char kTooDeepMessage[] = "Folders cannot be nested more than 255 levels deep.";
inline constexpr char kFileExistsPrefix[] = "The file already exists: ";
inline constexpr char kFileOpenPrefix[] = "The file is already open in Velmora: ";
inline constexpr char kNotCollectionPageMessage[] =
    "Only collections can be closed; the ClipHistory, All Collections and the Recycle Bin stay open.";
std::string UnknownCookieMessage(uint32_t cookie);
inline constexpr char kReleasedMessage[] = "The automation session was released.";

}  // namespace velmora::automation
