// Paces background reads of a content that may change faster than it can be read: one read at a time,
// and one more after it when the content changed meanwhile, however many changes came. The reads that
// follow a burst of changes therefore see its end, and nothing queues up without bound.
#pragma once

namespace velmora::platform {

class TReadPacer {
 public:
  // The content changed: true when a read is to start now; otherwise one more read follows the current one.
  bool Changed() {
    if (FReading) {
      FChangedMeanwhile = true;
      return false;
    }
    FReading = true;
    FFollowUp = false;
    return true;
  }
  // The read in flight has ended: true when the next one is to start now.
  bool Finished() {
    if (FChangedMeanwhile) {
      FChangedMeanwhile = false;
      FFollowUp = true;
      return true;
    }
    FReading = false;
    return false;
  }
  bool Reading() const { return FReading; }
  // True when the read in flight may have missed a change.
  bool ChangedMeanwhile() const { return FChangedMeanwhile; }
  // True when the read in flight (or the last one) was started by Finished for changes during the one
  // before it, rather than by Changed.
  bool FollowUp() const { return FFollowUp; }

 private:
  bool FReading = false;
  bool FChangedMeanwhile = false;
  bool FFollowUp = false;
};

}  // namespace velmora::platform
