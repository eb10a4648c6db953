// What a drag of clips offers and what a drop takes from it.
#include "commands/DragData.h"

#include <gtest/gtest.h>

#include <map>

#include "ClipCommandsFixture.h"
#include "ScratchFolder.h"
#include "exchange/ClipRecord.h"
#include "exchange/CollectionBlock.h"
#include "model/Clip.h"
#include "model/Errors.h"
#include "platform/ClipboardFormats.h"

namespace velmora::commands::testing {
namespace {

using model::TClip;

// Adds a before-and-after clip with empty main text after the folder's last child, then sets both
// parts.
TClip* AddBeforeAfter(TClipFolder& folder, const std::string& before, const std::string& after) {
  TClip* clip = folder.Add<TClip>(folder.LastChild(), model::kBeforeAfterText, "");
  clip->SetBeforeText(before);
  clip->SetAfterText(after);
  return clip;
}

// Keys the blocks by format; if a format appeared twice, only its last bytes would be kept.
std::map<std::string, std::string> BlocksOf(const std::vector<TClipItem*>& items) {
  std::map<std::string, std::string> blocks;
  for (TDragBlock& block : MakeDragBlocks(items))
    blocks[block.Format] = block.Bytes;
  return blocks;
}

// The map is captured by value, so the reader outlives its argument; a format that is not present
// yields nullopt, as a drop without that format would.
TDragBlockReader ReaderOf(const std::map<std::string, std::string>& blocks) {
  return [blocks](std::string_view format) -> std::optional<std::string> {
    auto found = blocks.find(std::string(format));
    return found != blocks.end() ? std::optional<std::string>(found->second) : std::nullopt;
  };
}

// Before texts join from outer to inner with "\r\n" and after texts from inner to outer. For a,
// then F holding b: "a1\r\n" + "b1" + "b2" + "\r\na2" gives the text "a1\r\nb1b2\r\na2", and the
// combined clip splits it into before "a1\r\nb1" and after "b2\r\na2".
TEST(DragDataTest, BeforeAndAfterTextsNestWithTheFirstClipOutermost) {
  TClipFile root;
  TClip* a = AddBeforeAfter(root, "a1", "a2");
  TClipFolder* folder = model::testing::AddFolder(root, "F");
  AddBeforeAfter(*folder, "b1", "b2");
  const std::map<std::string, std::string> blocks = BlocksOf({a, folder});
  EXPECT_EQ(blocks.at(std::string(platform::kTextFormat)), "a1\r\nb1b2\r\na2");
  EXPECT_EQ(blocks.at(std::string(platform::kBinaryTextFormat)), "a1\r\nb1b2\r\na2");
  // The program's own editors get one before-and-after clip holding both.
  const std::unique_ptr<TClip> combined = exchange::DecodeClip(blocks.at(std::string(platform::kClipFormat)));
  EXPECT_EQ(combined->Kind(), model::kBeforeAfterText);
  EXPECT_EQ(combined->BeforeText(), "a1\r\nb1");
  EXPECT_EQ(combined->AfterText(), "b2\r\na2");
  // The tree itself goes as a collection, in order.
  EXPECT_EQ(Outline(*exchange::DecodeCollection(blocks.at(std::string(platform::kCollectionFormat)))),
            Outline(root));
}

// The column block carries only the rectangular clip's text, and an empty selection offers no
// blocks at all.
TEST(DragDataTest, OnlyARectangularClipOffersTheColumnFormat) {
  TClipFile root;
  TClip* plain = model::testing::AddClip(root, "plain");
  TClip* block = model::testing::AddClip(root, "block");
  block->SetKind(model::kRectangularText);
  EXPECT_EQ(BlocksOf({plain}).count(std::string(platform::kColumnSelectionFormat)), 0u);
  EXPECT_EQ(BlocksOf({block}).at(std::string(platform::kColumnSelectionFormat)), "text of block");
  // A single clip goes as its own record, label and all.
  EXPECT_EQ(exchange::DecodeClip(BlocksOf({block}).at(std::string(platform::kClipFormat)))->GetCaption(),
            "block");
  EXPECT_TRUE(MakeDragBlocks({}).empty());
}

// Formats are tried in the order collection, clip record, column, binary text, plain text. An
// unreadable collection falls through to the next format offered; in the table, kind 0 is plain, 1
// rectangular and 2 binary.
TEST(DragDataTest, DropTakesTheFirstFormatOfferedInOrder) {
  TClipFile source;
  Build(source, "x,F{y}");
  const std::string collection = exchange::EncodeCollection(source);
  TClip single(model::kPlainText, "record");
  const std::string record = exchange::EncodeClip(single);
  const std::string collectionFormat(platform::kCollectionFormat), clipFormat(platform::kClipFormat),
      columnFormat(platform::kColumnSelectionFormat), binaryFormat(platform::kBinaryTextFormat),
      textFormat(platform::kTextFormat);
  struct TCase {
    const char* Name;
    std::map<std::string, std::string> Blocks;
    std::string Outline;  // empty: nothing dropped
    uint8_t Kind;         // of the first dropped item when it is a clip
  };
  const TCase cases[] = {
      {"the collection first", {{collectionFormat, collection}, {clipFormat, record}}, "x,F{y}", 0},
      {"an unreadable collection falls back", {{collectionFormat, "junk"}, {textFormat, "t"}}, "t", 0},
      {"the clip record", {{clipFormat, record}, {textFormat, "t"}}, "record", 0},
      {"column text is a rectangular clip", {{columnFormat, "c"}, {textFormat, "t"}}, "c", 1},
      {"text with a NUL byte is binary data",
       {{binaryFormat, std::string("a\0b", 3)}},
       std::string("a\0b", 3),
       2},
      {"plain text", {{textFormat, "t"}}, "t", 0},
      {"empty text drops nothing", {{textFormat, ""}}, "", 0},
      {"no format drops nothing", {}, "", 0},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const std::unique_ptr<TClipFile> dropped = ReadDroppedItems(ReaderOf(test.Blocks));
    // An empty outline means nothing should be dropped: empty text or no formats at all.
    if (test.Outline.empty()) {
      EXPECT_EQ(dropped, nullptr);
      continue;
    }
    ASSERT_NE(dropped, nullptr);
    const TClip* first = dropped->FirstChild()->AsClip();
    // A clip made from dropped text has no label: its text stands for it.
    const bool textClip = first != nullptr && first->Label().empty() && first->NextSibling() == nullptr;
    EXPECT_EQ(textClip ? first->Text() : Outline(*dropped), test.Outline);
    if (first != nullptr) {
      EXPECT_EQ(first->Kind(), test.Kind);
    }
  }
}

// Unlike an unreadable collection, a clip record too short to read raises EVelmoraError instead of
// falling back.
TEST(DragDataTest, ADamagedClipRecordRaises) {
  EXPECT_THROW(ReadDroppedItems(ReaderOf({{std::string(platform::kClipFormat), "short"}})), EVelmoraError);
}

// Files keep the order given and take their names as labels and their contents as text; a missing
// file is skipped and named in refused.
TEST(DragDataTest, DroppedFilesBecomeClipsLabelledWithTheirNames) {
  velmora::testing::TScratchFolder folder;
  const std::string one = folder.WriteFile("one.txt", "first");
  const std::string two = folder.WriteFile("two.txt", "second");
  std::string refused;
  const std::unique_ptr<TClipFile> dropped =
      ReadDroppedFiles({two, folder.PathOf("missing.txt"), one}, refused);
  EXPECT_EQ(Outline(*dropped), "two.txt,one.txt");
  EXPECT_EQ(dropped->FirstChild()->AsClip()->Text(), "second");
  EXPECT_NE(refused.find("missing.txt"), std::string::npos);
}

}  // namespace
}  // namespace velmora::commands::testing
