// Filtering in slices: the same clips as testing each one, narrowing by a longer text without missing a
// clip edited or added since, deleted clips passed over, and a page rebuilt from what a pass found.
#include "shell/ClipFilterPass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/ClipNodeTree.h"

namespace velmora::shell {
namespace {

using model::TClip;
using model::TClipFolder;

constexpr const char* kWords[] = {"quokka", "Quorum",  "QUOKKA island", "kangaroo",
                                  "Straße", "STRASSE", "wombat"};

// 140 clips (or Count), two thirds in folders, the texts cycling through kWords.
struct TCollection {
  model::TClipFile Root;
  std::vector<TClip*> Clips;
  explicit TCollection(size_t count = 140) {
    TClipFolder* folder = nullptr;
    for (size_t i = 0; i < count; ++i) {
      if (i % 20 == 0)
        folder = i % 60 == 0 ? nullptr : Root.Add<TClipFolder>(Root.LastChild(), "quokka folder");
      TClipFolder* parent = folder != nullptr ? folder : &Root;
      Clips.push_back(
          parent->Add<TClip>(parent->LastChild(), model::kPlainText,
                             std::string(kWords[i % std::size(kWords)]) + " " + std::to_string(i)));
    }
  }
  std::vector<uint32_t> Matching(const std::string& text) const {
    std::vector<uint32_t> ids;
    for (const TClip* clip : Clips) {
      if (clip->Matches(text))
        ids.push_back(clip->ID());
    }
    return ids;
  }
};

std::vector<uint32_t> Found(const TClipFilterResult& result, const std::vector<TClip*>& clips) {
  std::vector<uint32_t> ids;
  for (const TClip* clip : clips) {
    const std::optional<bool> known = result.Lookup(*clip);
    EXPECT_TRUE(known.has_value()) << clip->Text();
    if (known.value_or(false))
      ids.push_back(clip->ID());
  }
  return ids;
}

TEST(ClipFilterPass, SlicesFindWhatTestingEachClipFinds) {
  TCollection collection;
  for (const char* text : {"quok", "QUOKKA", "strasse", "straße", "", "zebra"}) {
    SCOPED_TRACE(text);
    TClipFilterPass pass(collection.Root, text, nullptr);
    int slices = 0;
    while (!pass.Step(std::chrono::steady_clock::time_point::min()))
      ++slices;
    EXPECT_GT(slices, 0);  // a past deadline still tests a few clips per slice
    ASSERT_NE(pass.Result(), nullptr);
    EXPECT_EQ(Found(*pass.Result(), collection.Clips), collection.Matching(text));
    EXPECT_EQ(pass.Result()->TestedCount(), collection.Clips.size());
  }
}

TEST(ClipFilterPass, ALongerTextNarrowsWithoutMissingChangedClips) {
  TCollection collection;
  TClipFilterPass first(collection.Root, "quo", nullptr);
  first.Finish();
  // Edited after the first pass: it did not hold "quo" then, it holds "quokka" now.
  collection.Clips[3]->SetText("a QUOKKA now");
  collection.Clips[4]->SetLabel("quokka label");
  TClip* added = collection.Root.Add<TClip>(nullptr, model::kPlainText, "new quokka");
  collection.Clips.insert(collection.Clips.begin(), added);

  struct TCase {
    const char* Text;
    bool Narrows;
  } cases[] = {{"quokka", true}, {"QUOK", true}, {"uokk", false}, {"\xc3", false}};
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Text);
    TClipFilterPass pass(collection.Root, test.Text, first.Result());
    EXPECT_EQ(pass.Narrowing(), test.Narrows);
    pass.Finish();
    EXPECT_EQ(pass.Result()->MatchCount(), collection.Matching(test.Text).size());
  }
  TClipFilterPass narrowed(collection.Root, "quokka", first.Result());
  narrowed.Finish();
  EXPECT_EQ(Found(*narrowed.Result(), collection.Clips), collection.Matching("quokka"));
}

TEST(ClipFilterPass, WhileNothingChangesAResultKnowsEveryClip) {
  TCollection collection;
  TClipFilterPass first(collection.Root, "quo", nullptr);
  first.Finish();
  TClipFilterPass second(collection.Root, "quokka", first.Result());
  second.Finish();
  // Only the clips that held "quo" were tested; the others are known not to match.
  EXPECT_EQ(second.Result()->TestedCount(), collection.Matching("quo").size());
  // Another text after either result: every clip is considered, from the tree or from a result that
  // lists them all.
  for (const auto& from : {first.Result(), second.Result()}) {
    for (const char* other : {"kangaroo", "STRASSE", "qu"}) {
      TClipFilterPass pass(collection.Root, other, from);
      pass.Finish();
      EXPECT_EQ(Found(*pass.Result(), collection.Clips), collection.Matching(other)) << other;
    }
  }
  TClip* kangaroo = collection.Clips[3];
  ASSERT_FALSE(kangaroo->Matches("quo"));
  EXPECT_EQ(second.Result()->Lookup(*kangaroo), false);
  // An edited clip is no longer known; the others still are, each clip's fold being checked by itself.
  collection.Clips[5]->SetText("other");
  EXPECT_EQ(second.Result()->Lookup(*collection.Clips[5]), std::nullopt);
  EXPECT_EQ(second.Result()->Lookup(*kangaroo), false);
  EXPECT_FALSE(second.Result()->KnowsAll());
  TClipFilterPass third(collection.Root, "quokka", first.Result());
  third.Finish();
  EXPECT_EQ(third.Result()->Lookup(*kangaroo), false);  // tested this time, and unchanged since
  const TClip* added = collection.Root.Add<TClip>(nullptr, model::kPlainText, "quokka too");
  EXPECT_EQ(third.Result()->Lookup(*added), std::nullopt);
  EXPECT_EQ(third.Result()->Lookup(*collection.Clips[0]), true);
}

TEST(ClipFilterPass, ClipsDeletedBetweenSlicesArePassedOver) {
  TCollection collection;
  TClipFilterPass pass(collection.Root, "quokka", nullptr);
  const uint32_t gone = collection.Clips.back()->ID();
  collection.Clips.back()->Delete();
  collection.Clips.pop_back();
  pass.Finish();
  EXPECT_EQ(pass.Result()->TestedCount(), collection.Clips.size());
  EXPECT_EQ(Found(*pass.Result(), collection.Clips), collection.Matching("quokka"));
  for (size_t i = 0; i < collection.Clips.size(); ++i)
    EXPECT_NE(collection.Clips[i]->ID(), gone);
}

// The rows of a node tree, one per node in tree order, indented by depth.
std::string Rows(const TClipNode& node, int depth = 0) {
  std::string rows;
  for (const auto& child : node.Children) {
    rows += std::string(static_cast<size_t>(depth) * 2, ' ') + child->Item->GetCaption() + "\n";
    rows += Rows(*child, depth + 1);
  }
  return rows;
}

TEST(ClipFilterPass, RowsFromWhatThePassFoundAreTheRowsOfTestingEveryClip) {
  TCollection collection;
  collection.Root.Add<TClipFolder>(nullptr, "empty folder");
  for (const char* text : {"quokka", "STRASSE", "zebra"}) {
    SCOPED_TRACE(text);
    TClipFilterPass pass(collection.Root, text, nullptr);
    pass.Finish();
    ASSERT_TRUE(pass.Result()->KnowsAll());
    TClipNodeTree fromPass;
    TClipNodeTree tested;
    fromPass.Rebuild(collection.Root, TClipNodeFilter{text, false, {}}, nullptr, pass.Result());
    tested.Rebuild(collection.Root, TClipNodeFilter{text, false, {}}, nullptr);
    EXPECT_EQ(Rows(fromPass.Root()), Rows(tested.Root()));
    fromPass.RebuildFlat(collection.Root, text, nullptr, pass.Result());
    tested.RebuildFlat(collection.Root, text, nullptr);
    EXPECT_EQ(Rows(fromPass.Root()), Rows(tested.Root()));
  }
}

TEST(ClipFilterPass, APageShowsWhatThePassFoundAndRetestsEditedClips) {
  TCollection collection;
  TClipFilterPass pass(collection.Root, "wombat", nullptr);
  pass.Finish();
  TClip* edited = collection.Clips[0];
  edited->SetText("wombat too");
  TClipNodeTree tree;
  tree.Rebuild(collection.Root, TClipNodeFilter{"wombat", false, {}}, nullptr, pass.Result());
  size_t shown = 0;
  bool editedShown = false;
  for (const TClip* clip : collection.Clips) {
    if (tree.FindNode(clip) != nullptr) {
      ++shown;
      editedShown = editedShown || clip == edited;
    }
  }
  EXPECT_EQ(shown, collection.Matching("wombat").size());
  EXPECT_TRUE(editedShown);
}

// Counts what a rebuild tells, and checks that a change of layout comes in pairs.
class TToldChanges : public TRowChangeSink {
 public:
  void RowsRemoving(const TClipNode&, int, int) override { ++Removals; }
  void RowsRemoved() override {}
  void RowsInserting(const TClipNode&, int, int) override { ++Insertions; }
  void RowsInserted() override {}
  void ResetStarting() override { ++Resets; }
  void ResetDone() override {}
  void LayoutChanging() override {
    EXPECT_FALSE(FInLayout);
    FInLayout = true;
    ++Layouts;
  }
  void LayoutChanged() override {
    EXPECT_TRUE(FInLayout);
    FInLayout = false;
  }
  int Removals = 0;
  int Insertions = 0;
  int Resets = 0;
  int Layouts = 0;

 private:
  bool FInLayout = false;
};

void RebuildRows(TClipNodeTree& rows, bool flat, TClipFolder& root, const std::string& text,
                 std::shared_ptr<const TClipFilterResult> found, TRowChangeSink* sink) {
  if (flat)
    rows.RebuildFlat(root, text, nullptr, std::move(found), sink);
  else
    rows.Rebuild(root, TClipNodeFilter{text, false, {}}, nullptr, std::move(found), sink);
}

// Typing a word into the filter: each keystroke drops rows from the nodes there are (the kept ones stay
// the same nodes) and leaves the rows made afresh; the larger collection drops rows in more places than
// are told run by run.
TEST(ClipFilterPass, KeystrokesThatExtendTheFilterDropRowsInPlace) {
  for (const size_t count : {size_t{140}, size_t{1400}}) {
    TCollection collection(count);
    collection.Root.Add<TClipFolder>(nullptr, "empty folder");
    TClip* island = collection.Clips[2];  // "QUOKKA island 2", in the root
    for (const bool flat : {false, true}) {
      SCOPED_TRACE(testing::Message() << count << (flat ? " flat" : " tree"));
      TClipNodeTree rows;
      TToldChanges told;
      RebuildRows(rows, flat, collection.Root, "", nullptr, nullptr);
      const TClipNode* kept = rows.FindNode(island);
      ASSERT_NE(kept, nullptr);
      std::shared_ptr<const TClipFilterResult> found;
      for (const char* text : {"q", "qu", "quo", "QUOK", "quokka", "quokka i", "quokka island"}) {
        SCOPED_TRACE(text);
        TClipFilterPass pass(collection.Root, text, found);
        pass.Finish();
        found = pass.Result();
        RebuildRows(rows, flat, collection.Root, text, found, &told);
        TClipNodeTree fresh;
        RebuildRows(fresh, flat, collection.Root, text, nullptr, nullptr);
        EXPECT_EQ(Rows(rows.Root()), Rows(fresh.Root()));
        EXPECT_EQ(rows.NodeCount(), fresh.NodeCount());
        EXPECT_EQ(rows.FindNode(island), kept);
        for (const TClip* clip : collection.Clips)
          EXPECT_EQ(rows.FindNode(clip) != nullptr, fresh.FindNode(clip) != nullptr) << clip->Text();
      }
      EXPECT_EQ(told.Resets, 0);
      EXPECT_EQ(told.Insertions, 0);
      // The small collection drops rows in few places at a time, the large one in many.
      EXPECT_GT(count == 140 ? told.Removals : told.Layouts, 0);
      EXPECT_TRUE(count > 140 || told.Layouts == 0);
      EXPECT_EQ(rows.FindNodeByID(island->ID()), kept);
    }
  }
}

// A clip edited since the rows were made may now match the longer text although it was hidden: the
// rows are then made again rather than narrowed, also when the pass's own result went stale.
TEST(ClipFilterPass, ANarrowingDoesNotMissAClipEditedSinceTheRowsWereMade) {
  TCollection collection;
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat" : "tree");
    TClip* hidden = collection.Clips[flat ? 7 : 21];  // "quokka" clips, in the root and in a folder
    hidden->SetText("quokka");
    TClipNodeTree rows;
    TClipFilterPass first(collection.Root, "wombat", nullptr);
    first.Finish();
    RebuildRows(rows, flat, collection.Root, "wombat", first.Result(), nullptr);
    ASSERT_EQ(rows.FindNode(hidden), nullptr);

    hidden->SetText("wombat pie");
    TClipFilterPass narrower(collection.Root, "wombat p", first.Result());
    narrower.Finish();
    RebuildRows(rows, flat, collection.Root, "wombat p", narrower.Result(), nullptr);
    EXPECT_NE(rows.FindNode(hidden), nullptr);

    // The result of the next keystroke is stale by the time the rows change.
    TClipFilterPass stale(collection.Root, "wombat pi", narrower.Result());
    stale.Finish();
    TClip* other = collection.Clips[flat ? 14 : 22];
    other->SetText("wombat pie too");
    RebuildRows(rows, flat, collection.Root, "wombat pi", stale.Result(), nullptr);
    TClipNodeTree fresh;
    RebuildRows(fresh, flat, collection.Root, "wombat pi", nullptr, nullptr);
    EXPECT_EQ(Rows(rows.Root()), Rows(fresh.Root()));
    EXPECT_NE(rows.FindNode(other), nullptr);
  }
}

}  // namespace
}  // namespace velmora::shell
