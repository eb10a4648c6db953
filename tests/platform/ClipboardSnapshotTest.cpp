// The snapshot of another application's clipboard content: what it asks the owner for, within which
// bounds, and what it records of refused, late or oversized blocks; the mapping of the owner's targets onto
// formats; and the pacing of snapshots while the content keeps changing.
#include "platform/ClipboardSnapshot.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ClipboardFormats.h"
#include "platform/ForeignTargets.h"
#include "platform/ReadPacer.h"

namespace velmora::platform {
namespace {

using TStatus = TBlockRead::TStatus;

// An owner with a fixed content; a block absent from Blocks is refused. Records every read and its bound.
class TFakeSource final : public TSelectionSource {
 public:
  std::optional<std::vector<std::string>> Offered;  // none: the owner does not answer
  std::map<std::string, std::string> Blocks;
  std::vector<std::pair<std::string, size_t>> Reads;

  std::optional<std::vector<std::string>> Targets() override { return Offered; }
  TBlockRead ReadBlock(std::string_view target, size_t maxBytes) override {
    Reads.emplace_back(std::string(target), maxBytes);
    TBlockRead block;
    const auto found = Blocks.find(std::string(target));
    if (found == Blocks.end())
      return block;
    if (found->second.size() > maxBytes) {
      block.Status = TStatus::TooLarge;
      block.SizeAtLeast = found->second.size();
      return block;
    }
    block.Status = TStatus::Delivered;
    block.Bytes = found->second;
    return block;
  }
};

// Offers every block of Blocks, plus TARGETS as real owners do.
TFakeSource Owner(std::map<std::string, std::string> blocks, std::vector<std::string> extraTargets = {}) {
  TFakeSource source;
  source.Offered = std::vector<std::string>{"TARGETS"};
  for (const auto& [target, bytes] : blocks)
    source.Offered->push_back(target);
  for (std::string& target : extraTargets)
    source.Offered->push_back(std::move(target));
  source.Blocks = std::move(blocks);
  return source;
}

std::vector<std::string> ReadTargets(const TFakeSource& source) {
  std::vector<std::string> targets;
  for (const auto& [target, bound] : source.Reads)
    targets.push_back(target);
  return targets;
}

const std::string kClip(kClipFormat);
const std::string kBinary(kBinaryTextFormat);
const std::string kHint(kPasswordHintFormat);

TEST(ClipboardSnapshotTest, ReadsOnlyWhatTheCaptureNeeds) {
  struct TCase {
    const char* Name;
    TFakeSource Source;
    std::vector<std::string> Expected;  // the targets read, in order
  };
  TCase cases[] = {
      {"an owner that does not answer is not asked for blocks", TFakeSource{}, {}},
      {"the ignore marker decides alone",
       Owner({{"UTF8_STRING", "text"}, {std::string(kIgnoreFormat), std::string(kMarkerBlock)}}),
       {}},
      {"a secret stops the reading", Owner({{"UTF8_STRING", "pw"}, {kHint, "secret"}}), {kHint}},
      {"another hint does not", Owner({{"UTF8_STRING", "pw"}, {kHint, "public"}}), {kHint, "UTF8_STRING"}},
      {"a delivered record decides alone",
       Owner({{"UTF8_STRING", "t"}, {kBinary, "b"}, {kClip, "record"}}),
       {kClip}},
      {"a refused record falls back to the texts",
       Owner({{"UTF8_STRING", "t"}, {kBinary, "b"}}, {kClip}),
       {kClip, kBinary, "UTF8_STRING"}},
      {"the column marker is known by its presence",
       Owner({{"UTF8_STRING", "t"}, {std::string(kColumnSelectionFormat), std::string(kMarkerBlock)}}),
       {"UTF8_STRING"}},
      {"nothing to read", Owner({{"image/png", "png"}}), {}},
  };
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TClipboardSnapshot snapshot = TClipboardSnapshot::Take(c.Source, 100);
    EXPECT_EQ(snapshot.Answered(), c.Source.Offered.has_value());
    EXPECT_EQ(ReadTargets(c.Source), c.Expected);
  }
}

TEST(ClipboardSnapshotTest, EachBlockIsBoundedAndAnOversizedOneIsRecordedWithItsSize) {
  TFakeSource source = Owner({{kHint, "secretive"}, {kClip, std::string(300, 'r')}, {"UTF8_STRING", "text"}});
  const TClipboardSnapshot snapshot = TClipboardSnapshot::Take(source, 200);
  // The hint needs no more bytes than "secret" has; everything else the given bound.
  EXPECT_EQ(source.Reads, (std::vector<std::pair<std::string, size_t>>{
                              {kHint, kPasswordHintSecret.size()}, {kClip, 200}, {"UTF8_STRING", 200}}));
  ASSERT_NE(snapshot.Block(kHint), nullptr);
  EXPECT_EQ(snapshot.Block(kHint)->Status, TStatus::TooLarge);
  ASSERT_NE(snapshot.Block(kClip), nullptr);
  EXPECT_EQ(snapshot.Block(kClip)->Status, TStatus::TooLarge);
  EXPECT_EQ(snapshot.Block(kClip)->SizeAtLeast, 300u);
  EXPECT_TRUE(snapshot.Block(kClip)->Bytes.empty());
  // The text is kept under the text format, whatever target it came from.
  ASSERT_NE(snapshot.Block(kTextFormat), nullptr);
  EXPECT_EQ(snapshot.Block(kTextFormat)->Bytes, "text");
  // Not offered, so not read: none.
  EXPECT_EQ(snapshot.Block(kBinary), nullptr);
}

TEST(ClipboardSnapshotTest, LatinOneTextArrivesAsUtf8) {
  TFakeSource source = Owner({{"STRING", "caf\xe9"}});
  const TClipboardSnapshot snapshot = TClipboardSnapshot::Take(source, 100);
  ASSERT_NE(snapshot.Block(kTextFormat), nullptr);
  EXPECT_EQ(snapshot.Block(kTextFormat)->Bytes, "caf\xc3\xa9");
}

TEST(ForeignTargetsTest, TextIsReadFromTheBestTextTarget) {
  struct TCase {
    std::vector<std::string> Targets;
    std::optional<std::string> Source;  // the target the text format is read from
    bool Latin1;
  };
  const TCase cases[] = {
      {{"STRING", "text/plain", "UTF8_STRING", "text/plain;charset=utf-8"},
       "text/plain;charset=utf-8",
       false},
      {{"STRING", "text/plain", "UTF8_STRING"}, "UTF8_STRING", false},
      {{"STRING", "text/plain"}, "text/plain", false},
      {{"TEXT", "STRING"}, "STRING", true},
      {{"TEXT", "COMPOUND_TEXT"}, std::nullopt, false},  // encodings not known in advance
      {{"TARGETS"}, std::nullopt, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Targets.front());
    const std::optional<TSourceTarget> source = SourceTarget(c.Targets, kTextFormat);
    EXPECT_EQ(TargetsOffer(c.Targets, kTextFormat), c.Source.has_value());
    ASSERT_EQ(source.has_value(), c.Source.has_value());
    if (source) {
      EXPECT_EQ(source->Target, *c.Source);
      EXPECT_EQ(source->Latin1, c.Latin1);
    }
  }
}

TEST(ForeignTargetsTest, FormatsNameTheTextOnceAndLeaveOutTheTransfersOwnTargets) {
  EXPECT_EQ(FormatsOfTargets({"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING", "Velmora Clip", "TEXT",
                              "MULTIPLE", "image/png"}),
            (std::vector<std::string>{std::string(kTextFormat), "Velmora Clip", "image/png"}));
  EXPECT_EQ(SourceTarget({"Velmora Clip"}, kClipFormat)->Target, "Velmora Clip");
  EXPECT_FALSE(SourceTarget({"UTF8_STRING"}, kClipFormat));
}

TEST(ClipboardSnapshotTest, AFollowUpReadThatFoundNothingNewIsNoChange) {
  TFakeSource first = Owner({{"UTF8_STRING", "y"}});
  TFakeSource second = Owner({{"UTF8_STRING", "z"}});
  const TClipboardSnapshot y = TClipboardSnapshot::Take(first, 100);
  const TClipboardSnapshot sameY = TClipboardSnapshot::Take(first, 100);
  const TClipboardSnapshot z = TClipboardSnapshot::Take(second, 100);
  struct TCase {
    const char* Name;
    const TClipboardSnapshot& Snapshot;
    bool FollowUp;
    const TClipboardSnapshot* Last;
    bool Announced;
  };
  const TCase cases[] = {
      {"the first snapshot", y, false, nullptr, true},
      {"the same text copied again", sameY, false, &y, true},
      {"a follow-up that saw the change already", sameY, true, &y, false},
      {"a follow-up that found a newer text", z, true, &y, true},
      {"a follow-up with nothing announced before", y, true, nullptr, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AnnouncesChange(c.Snapshot, c.FollowUp, c.Last), c.Announced);
  }
}

TEST(ReadPacerTest, OneReadAtATimeAndOneMoreForAnyChangesMeanwhile) {
  TReadPacer pacer;
  EXPECT_TRUE(pacer.Changed());  // idle: read now
  EXPECT_FALSE(pacer.Changed());
  EXPECT_FALSE(pacer.Changed());  // a burst of changes while reading
  EXPECT_TRUE(pacer.ChangedMeanwhile());
  EXPECT_FALSE(pacer.FollowUp());
  EXPECT_TRUE(pacer.Finished());  // ... folds into one more read
  EXPECT_FALSE(pacer.ChangedMeanwhile());
  EXPECT_TRUE(pacer.FollowUp());
  EXPECT_TRUE(pacer.Reading());
  EXPECT_FALSE(pacer.Finished());  // nothing changed during that one: idle
  EXPECT_FALSE(pacer.Reading());
  EXPECT_TRUE(pacer.Changed());
  EXPECT_FALSE(pacer.FollowUp());
}

}  // namespace
}  // namespace velmora::platform
