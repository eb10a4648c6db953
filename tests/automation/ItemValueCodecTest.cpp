// The item value both ways: every clip kind, folders with their subtrees, texts a bus string cannot carry,
// and the malformed values a client may send.
#include "automation/ItemValueCodec.h"

#include <gtest/gtest.h>

#include "AutomationFixture.h"
#include "TreeSnapshot.h"
#include "automation/AutomationErrors.h"
#include "model/Clip.h"
#include "model/ClipFolder.h"

namespace velmora::automation {
namespace {

using testing::ClipValue;
using testing::FolderValue;

// Elements are ID, kind code, indent, caption, abbreviation, text and after text; a rectangular
// clip gives kind code 2, its indent gives 1, and the after text stays empty.
TEST(ItemValueCodecTest, ClipValueHoldsTheSevenElementsOfItsKind) {
  model::TClip rectangle(model::kRectangularText, "ab\ncd");
  rectangle.SetLabel("Block");
  rectangle.SetAbbreviation("blk");
  rectangle.SetIndent(true);
  EXPECT_EQ(ItemToValue(rectangle, 0),
            TAutomationValue::Array({TAutomationValue::UInt32(rectangle.ID()), TAutomationValue::Int32(2),
                                     TAutomationValue::Int32(1), TAutomationValue::String("Block"),
                                     TAutomationValue::String("blk"), TAutomationValue::String("ab\ncd"),
                                     TAutomationValue::String("")}));

  // A before-after clip has kind code 4 and carries its before text in element 5, where other
  // kinds carry their text, and its after text in element 6.
  model::TClip around(model::kBeforeAfterText, "");
  around.SetBeforeText("<b>");
  around.SetAfterText("</b>");
  const TAutomationValue value = ItemToValue(around, 0);
  const TAutomationArray& elements = value.AsArray();
  EXPECT_EQ(elements[1], TAutomationValue::Int32(4));
  EXPECT_EQ(elements[5], TAutomationValue::String("<b>"));
  EXPECT_EQ(elements[6], TAutomationValue::String("</b>"));
  // Without a label the caption is the preview, or "New clip" for an empty clip.
  EXPECT_EQ(ItemToValue(model::TClip(), 0).AsArray()[3], TAutomationValue::String(model::kNewClipCaption));
}

// A folder value is ID, a Byte 0, the name and the child count, with the children following from
// element 4; an empty root stops at the count.
TEST(ItemValueCodecTest, EmptyRootIsFourElements) {
  model::TClipFile root;
  root.SetName("ClipHistory");
  EXPECT_EQ(ItemToValue(root, 0),
            TAutomationValue::Array({TAutomationValue::UInt32(root.ID()), TAutomationValue::Byte(0),
                                     TAutomationValue::String("ClipHistory"), TAutomationValue::Int32(0)}));
}

// The tree is root {Work {Empty, binary}, around, rect, plain}, so it holds a nested and an empty
// folder and every clip kind, with NUL bytes in a text, a label and an after text.
TEST(ItemValueCodecTest, TreesRoundTripWithEveryKindAndBinaryTexts) {
  model::TClipFile root;
  model::TClipFolder* folder = model::testing::AddFolder(root, "Work");
  model::testing::AddFolder(*folder, "Empty");
  model::TClip* binary =
      folder->Add<model::TClip>(folder->LastChild(), model::kBinaryData, std::string("\x00\x01\xff\xfe", 4));
  binary->SetLabel(std::string("nul\0label", 9));
  binary->SetAbbreviation("bin");
  model::TClip* around = root.Add<model::TClip>(folder, model::kBeforeAfterText, "");
  around->SetBeforeText("before");
  around->SetAfterText(std::string("af\0ter", 6));
  around->SetIndent(true);
  model::TClip* rect = root.Add<model::TClip>(around, model::kRectangularText, "r1\nr2");
  rect->SetLabel("Rect");
  root.Add<model::TClip>(rect, model::kPlainText, "plain text, caption derived");

  // In the root value element 4 is Work, and in Work's value element 5 is its second child, the
  // binary clip, after Empty in element 4.
  const TAutomationValue value = ItemToValue(root, 0);
  // Texts with NUL bytes or invalid UTF-8 travel as bytes.
  const TAutomationArray& binaryValue = value.AsArray()[4].AsArray()[5].AsArray();
  // The binary text and the label holding a NUL arrive as bytes, while the plain abbreviation
  // "bin" stays a string.
  EXPECT_EQ(binaryValue[5].Kind(), TValueKind::Bytes);
  EXPECT_EQ(binaryValue[3].Kind(), TValueKind::Bytes);
  EXPECT_EQ(binaryValue[4].Kind(), TValueKind::String);

  // Reading the value back builds a separate tree; comparing full snapshots means every kind,
  // text, label and flag must survive the round trip.
  const std::unique_ptr<model::TClipItem> copy = ItemFromValue(value, 0);
  EXPECT_EQ(model::testing::FullSnapshot(*copy->AsFolder()), model::testing::FullSnapshot(root));
  EXPECT_NE(copy->ID(), root.ID());  // new items, new IDs
  // A caption that was only the preview did not become a label.
  EXPECT_EQ(copy->AsFolder()->LastChild()->AsClip()->Label(), "");
}

// Kind codes 1 to 4 map to the clip kinds whatever number type carries them, and any other code,
// negative ones included, reads as plain text. As the cases show, 1, 3, -1 and true indent the
// clip while 0 and 2 do not.
TEST(ItemValueCodecTest, KindCodesAndIndentAreReadLeniently) {
  struct TCase {
    const char* Name;
    TAutomationValue KindCode;
    TAutomationValue Indent;
    uint8_t Kind;
    bool Indented;
  };
  const TCase cases[] = {
      {"plain", TAutomationValue::Int32(1), TAutomationValue::Int32(0), model::kPlainText, false},
      {"rectangular", TAutomationValue::Int32(2), TAutomationValue::Int32(1), model::kRectangularText, true},
      {"binary", TAutomationValue::UInt32(3), TAutomationValue::Int32(-1), model::kBinaryData, true},
      {"before-after", TAutomationValue::Byte(4), TAutomationValue::Bool(true), model::kBeforeAfterText,
       true},
      {"unknown code is plain", TAutomationValue::Int32(9), TAutomationValue::Int32(2), model::kPlainText,
       false},
      {"negative code is plain", TAutomationValue::Int32(-3), TAutomationValue::Int32(3), model::kPlainText,
       true},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    // Each case starts from a valid plain clip and replaces only the kind and indent elements, so
    // the texts must land where the resulting kind keeps them.
    TAutomationArray value = ClipValue(1, "Caption", "text", "after").AsArray();
    value[1] = test.KindCode;
    value[2] = test.Indent;
    const std::unique_ptr<model::TClipItem> item = ItemFromValue(TAutomationValue::Array(value), 0);
    const model::TClip& clip = *item->AsClip();
    EXPECT_EQ(clip.Kind(), test.Kind);
    EXPECT_EQ(clip.Indent(), test.Indented);
    EXPECT_EQ(clip.Label(), "Caption");
    // For a before-after clip element 5 becomes the before text and element 6 the after text; the
    // other kinds read element 5 as their text.
    if (test.Kind == model::kBeforeAfterText) {
      EXPECT_EQ(clip.BeforeText(), "text");
      EXPECT_EQ(clip.AfterText(), "after");
    } else {
      EXPECT_EQ(clip.Text(), "text");
    }
  }
}

// A folder chain Depth folders deep with a clip in the innermost.
TAutomationValue NestedFolders(size_t depth) {
  // Depth 0 gives the bare clip; each pass wraps the previous value as the only child of a folder
  // named "f", so depth 2 gives f {f {deep}}.
  TAutomationValue value = ClipValue(1, "deep", "deep");
  for (size_t level = 0; level < depth; ++level)
    value = FolderValue("f", {std::move(value)});
  return value;
}

// Every case must raise EAutomationError of kind InvalidValue whose message holds both the
// malformed-value prefix and the text of its own fault.
TEST(ItemValueCodecTest, MalformedValuesAreRefusedWithTheirFault) {
  struct TCase {
    const char* Name;
    TAutomationValue Value;
    const char* Fault;  // part of the message
  };
  // lyingCount claims two children while holding one; hiddenChild further down claims none while
  // one follows.
  TAutomationArray lyingCount = FolderValue("f", {ClipValue(1, "a", "a")}).AsArray();
  lyingCount[3] = TAutomationValue::Int32(2);
  TAutomationArray negativeCount = FolderValue("f").AsArray();
  negativeCount[3] = TAutomationValue::Int32(-1);
  TAutomationArray hiddenChild = FolderValue("f", {ClipValue(1, "a", "a")}).AsArray();
  hiddenChild[3] = TAutomationValue::Int32(0);
  TAutomationArray textKind = ClipValue(1, "a", "a").AsArray();
  textKind[1] = TAutomationValue::String("1");
  TAutomationArray numberCaption = ClipValue(1, "a", "a").AsArray();
  numberCaption[3] = TAutomationValue::Int32(5);
  TAutomationArray shortClip = ClipValue(1, "a", "a").AsArray();
  shortClip.resize(5);
  // A date is refused as indent even though it is built from a number.
  TAutomationArray dateIndent = ClipValue(1, "a", "a").AsArray();
  dateIndent[2] = TAutomationValue::Date(1.0);
  TAutomationArray badChild = FolderValue("f", {ClipValue(1, "a", "a")}).AsArray();
  badChild[4] = TAutomationValue::String("not an item");

  const TCase cases[] = {
      {"not an array", TAutomationValue::String("clip"), "must be an array"},
      {"null", TAutomationValue(), "must be an array"},
      {"empty array", TAutomationValue::Array({}), "element 1 of a clip value is missing"},
      {"nested 1000 deep", NestedFolders(1000), "nested more than 255"},
      {"one level too deep", NestedFolders(model::kMaxFolderDepth + 1), "nested more than 255"},
      {"count larger than the children", TAutomationValue::Array(lyingCount),
       "says it holds 2 children but holds 1"},
      {"negative count", TAutomationValue::Array(negativeCount), "says it holds -1"},
      {"count smaller than the children", TAutomationValue::Array(hiddenChild),
       "holds 0 children but holds 1"},
      {"kind as a string", TAutomationValue::Array(textKind), "element 1 of a clip value must be a number"},
      {"caption as a number", TAutomationValue::Array(numberCaption),
       "element 3 of a clip value must be a text"},
      {"clip without its texts", TAutomationValue::Array(shortClip), "element 5 of a clip value is missing"},
      {"date as indent", TAutomationValue::Array(dateIndent), "element 2 of a clip value must be a number"},
      {"child not an array", TAutomationValue::Array(badChild), "child 0 of folder \"f\" must be an array"},
  };
  // A value that is read without throwing reaches ADD_FAILURE, so acceptance fails the case
  // instead of passing silently.
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    try {
      ItemFromValue(test.Value, 0);
      ADD_FAILURE() << "accepted";
    } catch (const EAutomationError& error) {
      EXPECT_EQ(error.Kind(), TAutomationErrorKind::InvalidValue);
      EXPECT_NE(std::string(error.what()).find(kMalformedValuePrefix), std::string::npos);
      EXPECT_NE(std::string(error.what()).find(test.Fault), std::string::npos) << error.what();
    }
  }
}

// Exactly kMaxFolderDepth folders are read; the top folder's count of 1 takes in the clip in the
// innermost folder.
TEST(ItemValueCodecTest, DeepestAllowedNestingIsAccepted) {
  const std::unique_ptr<model::TClipItem> item = ItemFromValue(NestedFolders(model::kMaxFolderDepth), 0);
  EXPECT_EQ(item->AsFolder()->ClipCount(), 1u);
}

TEST(ItemValueCodecTest, FailureLateInATreeLeavesNoItemBehind) {
  // Cut to three elements, the second child fails only after the inner folder and its clip were
  // already built.
  TAutomationArray broken = ClipValue(1, "b", "b").AsArray();
  broken.resize(3);
  const TAutomationValue value =
      FolderValue("top", {FolderValue("inner", {ClipValue(1, "a", "a")}), TAutomationValue::Array(broken)});
  // The loop covers every ID handed out from this value on, so any item the failed read built and
  // kept would still be found by its ID.
  const uint32_t firstNewID = model::PeekNextItemID();
  EXPECT_THROW(ItemFromValue(value, 0), EAutomationError);
  // Every item built before the fault was freed again.
  for (uint32_t id = firstNewID; id < model::PeekNextItemID(); ++id)
    EXPECT_EQ(model::FindItemByID(id), nullptr) << id;
}

}  // namespace
}  // namespace velmora::automation
