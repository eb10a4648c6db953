/*
 * Reads a bounded snapshot of another owner's clipboard in a fixed order and stops as soon as a
 * block settles what a capture will take. Fetch maps a format to the owner's target and converts
 * Latin-1 replies to UTF-8. It stores the result under the format name, where Block finds it.
 */
#include "platform/ClipboardSnapshot.h"

#include <algorithm>

#include "platform/ClipboardFormats.h"
#include "platform/ForeignTargets.h"

namespace velmora::platform {

TClipboardSnapshot TClipboardSnapshot::Take(TSelectionSource& source, size_t maxBlockBytes) {
  TClipboardSnapshot snapshot;
  std::optional<std::vector<std::string>> targets = source.Targets();
  // With no answer, FAnswered stays false and no block is read.
  if (!targets)
    return snapshot;
  snapshot.FAnswered = true;
  snapshot.FTargets = std::move(*targets);
  // The marker alone decides: nothing of this content is captured.
  if (TargetsOffer(snapshot.FTargets, kIgnoreFormat))
    return snapshot;
  // A hint longer than "secret" is not "secret".
  snapshot.Fetch(source, kPasswordHintFormat, kPasswordHintSecret.size());
  // A hint that is exactly the secret value stops the read before any clip text is fetched.
  if (const TBlockRead* hint = snapshot.Block(kPasswordHintFormat);
      hint && hint->Status == TBlockRead::TStatus::Delivered && hint->Bytes == kPasswordHintSecret)
    return snapshot;
  snapshot.Fetch(source, kClipFormat, maxBlockBytes);
  // A clip record that was delivered makes the text blocks unnecessary; a failed or oversized one
  // falls through to them.
  if (const TBlockRead* record = snapshot.Block(kClipFormat);
      record && record->Status == TBlockRead::TStatus::Delivered)
    return snapshot;
  snapshot.Fetch(source, kBinaryTextFormat, maxBlockBytes);
  snapshot.Fetch(source, kTextFormat, maxBlockBytes);
  return snapshot;
}

void TClipboardSnapshot::Fetch(TSelectionSource& source, std::string_view format, size_t maxBytes) {
  const std::optional<TSourceTarget> target = SourceTarget(FTargets, format);
  if (!target)
    return;
  TBlockRead block = source.ReadBlock(target->Target, maxBytes);
  if (block.Status == TBlockRead::TStatus::Delivered && target->Latin1)
    block.Bytes = Latin1ToUtf8(block.Bytes);
  FBlocks.insert_or_assign(std::string(format), std::move(block));
}

const TBlockRead* TClipboardSnapshot::Block(std::string_view format) const {
  const auto found = FBlocks.find(format);
  return found != FBlocks.end() ? &found->second : nullptr;
}

bool AnnouncesChange(const TClipboardSnapshot& snapshot, bool followUp,
                     const TClipboardSnapshot* lastAnnounced) {
  // Only a follow-up read that equals the last announced snapshot stays silent; a first read, or
  // any read with nothing announced yet, is always announced.
  return !followUp || lastAnnounced == nullptr || !(snapshot == *lastAnnounced);
}

}  // namespace velmora::platform
