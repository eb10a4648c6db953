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

// 140 clips, two thirds in folders, the texts cycling through kWords.
struct TCollection {
  model::TClipFile Root;
  std::vector<TClip*> Clips;
  TCollection() {
    TClipFolder* folder = nullptr;
    for (size_t i = 0; i < 140; ++i) {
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

}  // namespace
}  // namespace velmora::shell
