// What one clipboard capture did to the ClipHistory, told in clips so that a list showing only some of the
// clips (a filter is on) finds its rows by clip rather than by position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::model {
class TClip;
}

namespace velmora::shell {

struct TCaptureChange {
  enum class TKind : uint8_t {
    Nothing,   // nothing was captured
    Inserted,  // Clip is the new first clip
    Appended,  // Clip (the first clip) got text appended by Auto Append
  };
  TKind Kind = TKind::Nothing;
  model::TClip* Clip = nullptr;  // owned by the ClipHistory
  // Clips deleted from the end to keep the item limit, in list order; they are freed already.
  std::vector<uint32_t> RemovedIDs;
  // Set when the capture journal could not record the change: the clip is in memory, but a crash before
  // the next save would lose it. Meant for the status bar.
  std::string JournalProblem;

  bool Changed() const { return Kind != TKind::Nothing; }
};

}  // namespace velmora::shell
