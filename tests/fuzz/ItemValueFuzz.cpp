// The item value another program sends over the session bus (a clip or a folder tree as nested variants):
// a refused value fails with the one "malformed" error and leaves no item behind, and a value that is read
// gives an item whose own value reads again to an equal item.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "AutomationValueBytes.h"
#include "FuzzCheck.h"
#include "automation/AutomationErrors.h"
#include "automation/ItemValueCodec.h"
#include "automation/VelmoraIntf.h"
#include "model/ClipItem.h"

using namespace velmora;
using automation::TAutomationValue;

namespace {

// Reads Value as the service does; a refusal is the malformed-value error, anything else breaks the reader.
std::unique_ptr<model::TClipItem> Read(const TAutomationValue& value) {
  try {
    return automation::ItemFromValue(value, automation::kAutomationApiVersion);
  } catch (const automation::EAutomationError& error) {
    fuzz::Check(error.Kind() == automation::TAutomationErrorKind::InvalidValue, "a refusal is InvalidValue");
    fuzz::Check(std::string(error.what()).starts_with(automation::kMalformedValuePrefix),
                "a refusal says the value is malformed");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "unexpected exception: %s\n", error.what());
    fuzz::Check(false, "the reader fails only with the malformed-value error");
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<TAutomationValue> value = fuzz::ValueFromFuzzBytes(fuzz::Bytes(data, size));
  if (!value)
    return 0;

  const uint32_t firstID = model::PeekNextItemID();
  std::unique_ptr<model::TClipItem> item = Read(*value);
  if (!item) {
    // Whatever was built before the fault is freed: no item of this read is still registered.
    for (uint32_t id = firstID; id != model::PeekNextItemID(); ++id)
      fuzz::Check(model::FindItemByID(id) == nullptr, "a refused value leaves no item behind");
    return 0;
  }

  const TAutomationValue written = automation::ItemToValue(*item, automation::kAutomationApiVersion);
  const std::unique_ptr<model::TClipItem> again = Read(written);
  fuzz::Check(again != nullptr, "the value of an item read is accepted");
  fuzz::Check(again->IsFolder() == item->IsFolder(), "an item reads back as the same kind of item");
  const TAutomationValue rewritten = automation::ItemToValue(*again, automation::kAutomationApiVersion);
  fuzz::Check(fuzz::ValueWithoutIDs(rewritten) == fuzz::ValueWithoutIDs(written),
              "the value of an item read reads back the same");
  return 0;
}
