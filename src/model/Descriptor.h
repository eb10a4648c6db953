// A file or socket descriptor closed when its owner goes, however the work on it ends.
#pragma once

#include <unistd.h>

namespace velmora::model {

class TDescriptor {
 public:
  explicit TDescriptor(int descriptor) : FDescriptor(descriptor) {}
  ~TDescriptor() {
    if (FDescriptor >= 0)
      ::close(FDescriptor);
  }
  TDescriptor(const TDescriptor&) = delete;  // one owner closes it
  TDescriptor& operator=(const TDescriptor&) = delete;

  int Get() const { return FDescriptor; }

 private:
  int FDescriptor;
};

}  // namespace velmora::model
