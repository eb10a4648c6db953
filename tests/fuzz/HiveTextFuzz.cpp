// The settings file as a user may have edited it: damaged lines are skipped, and what loaded is written as a
// text that loads to the same keys and values.
#include <string>

#include "FuzzCheck.h"
#include "platform/HiveStore.h"
#include "platform/HiveText.h"

using namespace velmora;

namespace {

// The tree alone; storing it is the file backend's part.
class TTreeOnly final : public platform::THiveStore {
 public:
  void Flush() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTreeOnly store;
  const platform::THiveParseResult result = platform::ParseHiveText(fuzz::Bytes(data, size), store);
  if (!result.Recognised)
    fuzz::Check(store.Keys().empty(), "a text without a header loads nothing");
  const std::string written = platform::FormatHiveText(store);

  TTreeOnly again;
  const platform::THiveParseResult reread = platform::ParseHiveText(written, again);
  fuzz::Check(reread.Recognised && reread.DamagedLines.empty(), "the written text has no damaged line");
  fuzz::Check(platform::FormatHiveText(again) == written, "the written text loads to the same settings");
  fuzz::Check(again.Keys().size() == store.Keys().size(), "no key is lost when written and read");
  for (const auto& [path, key] : store.Keys()) {
    const platform::THiveKeyData* copy = again.FindKey(path);
    fuzz::Check(copy != nullptr && copy->Values == key.Values, "every value survives writing and reading");
  }
  return 0;
}
