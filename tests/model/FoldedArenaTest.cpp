// The folded texts of a collection in one arena: the clips it finds are the clips that match, no match
// runs across a field or a clip, and an arena made after edits, additions and deletions copies only what
// is still true.
#include "model/FoldedArena.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/Clip.h"
#include "model/ClipFile.h"
#include "model/ClipSearch.h"

namespace velmora::model {
namespace {

std::shared_ptr<const TFoldedArena> MakeArena(const TClipFolder& root,
                                              std::shared_ptr<const TFoldedArena> previous = nullptr) {
  TFoldedArenaBuilder builder(root, std::move(previous));
  // A deadline in the past still folds a few clips per step.
  while (!builder.Step(std::chrono::steady_clock::time_point::min())) {
  }
  return builder.Result();
}

// Every clip the arena finds Text in, by scanning it from the first clip on.
std::vector<const TClip*> Found(const TFoldedArena& arena, const std::string& text) {
  const TClipSearch search(text);
  std::vector<const TClip*> found;
  for (size_t at = arena.FindClip(search, 0, arena.ClipCount()); at < arena.ClipCount();
       at = arena.FindClip(search, at + 1, arena.ClipCount()))
    found.push_back(arena.ClipAt(at));
  return found;
}

// The clips in tree order that match Text, each tested by itself.
std::vector<const TClip*> Matching(const std::vector<TClip*>& clips, const std::string& text) {
  std::vector<const TClip*> matching;
  for (const TClip* clip : clips) {
    if (clip->Matches(text))
      matching.push_back(clip);
  }
  return matching;
}

// Clips whose texts would hold "quokka" or "größe" if the fields or the clips ran into each other, an
// empty clip, a before-and-after clip and clips in a folder.
struct TBoundaries {
  TClipFile Root;
  std::vector<TClip*> Clips;  // in tree order
  TClip* Add(TClipFolder& parent, uint8_t kind, const std::string& text, const std::string& label = {}) {
    TClip* clip = parent.Add<TClip>(parent.LastChild(), kind, text);
    if (!label.empty())
      clip->SetLabel(label);
    Clips.push_back(clip);
    return clip;
  }
  TBoundaries() {
    Add(Root, kPlainText, "the end of a QUO");
    Add(Root, kPlainText, "KKA begins this one", "gr\xc3\xb6");
    Add(Root, kPlainText, "");
    TClipFolder* folder = Root.Add<TClipFolder>(Root.LastChild(), "quokka folder");
    Add(*folder, kPlainText,
        "\xc3\x9f"
        "e and then a real Quokka",
        "Gr\xc3\xb6");
    TClip* split = Add(*folder, kBeforeAfterText, "");
    split->SetBeforeText("<b>GR\xc3\x96");
    split->SetAfterText("SSE</b> and quo");
    Add(Root, kPlainText,
        "kka, Gr\xc3\xb6\xc3\x9f"
        "e");
  }
};

TEST(FoldedArena, FindsTheClipsThatMatchAndNoMatchAcrossFieldsOrClips) {
  TBoundaries tree;
  const auto arena = MakeArena(tree.Root);
  ASSERT_EQ(arena->ClipCount(), tree.Clips.size());
  EXPECT_TRUE(arena->Current());
  for (const char* text : {"quokka", "QUOKKA", "größe", "GRÖSSE", "quo", "kka", "e", "", "zebra",
                           "quokka folder", "of a quokka"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Found(*arena, text), Matching(tree.Clips, text));
  }
  // A range of clips is searched alone.
  const TClipSearch search("kka");
  EXPECT_EQ(arena->FindClip(search, 2, 4), 3u);
  EXPECT_EQ(arena->FindClip(search, 4, 5), 5u);  // none: the end of the range
  EXPECT_FALSE(arena->ClipHolds(search, 4));
  EXPECT_TRUE(arena->ClipHolds(search, 5));
}

TEST(FoldedArena, ANewArenaCopiesOnlyTheFoldsOfClipsNotEditedSince) {
  TBoundaries tree;
  const auto before = MakeArena(tree.Root);
  TClip* edited = tree.Clips[1];
  edited->SetText("now it holds a wombat");
  TClip* deleted = tree.Clips[5];
  const uint32_t deletedID = deleted->ID();
  deleted->Delete();
  tree.Clips.erase(tree.Clips.begin() + 5);
  TClip* added = tree.Root.Add<TClip>(nullptr, kPlainText, "a Wombat up front");
  tree.Clips.insert(tree.Clips.begin(), added);

  EXPECT_FALSE(before->Current());
  EXPECT_FALSE(before->HoldsFoldOf(before->IndexOf(*edited), *edited));
  EXPECT_TRUE(before->HoldsFoldOf(before->IndexOf(*tree.Clips[1]), *tree.Clips[1]));
  EXPECT_EQ(before->IndexOf(*added), TFoldedArena::npos);

  const auto after = MakeArena(tree.Root, before);
  const auto fresh = MakeArena(tree.Root);
  ASSERT_EQ(after->ClipCount(), tree.Clips.size());
  for (size_t index = 0; index < tree.Clips.size(); ++index) {
    EXPECT_EQ(after->ClipAt(index), tree.Clips[index]);
    EXPECT_NE(after->IDAt(index), deletedID);
    EXPECT_TRUE(after->HoldsFoldOf(index, *tree.Clips[index]));
  }
  EXPECT_EQ(after->TextBytes(), fresh->TextBytes());
  for (const char* text : {"wombat", "quokka", "größe", "kka"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Found(*after, text), Matching(tree.Clips, text));
  }
}

TEST(FoldedArena, AClipDeletedBeforeItsTurnIsLeftOut) {
  TBoundaries tree;
  TFoldedArenaBuilder builder(tree.Root, nullptr);
  const uint32_t gone = tree.Clips.back()->ID();
  tree.Clips.back()->Delete();
  tree.Clips.pop_back();
  builder.Step(std::chrono::steady_clock::time_point::max());
  const auto arena = builder.Result();
  ASSERT_NE(arena, nullptr);
  ASSERT_EQ(arena->ClipCount(), tree.Clips.size());
  for (size_t index = 0; index < arena->ClipCount(); ++index)
    EXPECT_NE(arena->IDAt(index), gone);
  EXPECT_FALSE(arena->Current());  // listed before the deletion
  EXPECT_EQ(Found(*arena, "kka"), Matching(tree.Clips, "kka"));
}

TEST(FoldedArena, AnEmptyCollectionHasNothingToFind) {
  TClipFile root;
  const auto arena = MakeArena(root);
  EXPECT_EQ(arena->ClipCount(), 0u);
  EXPECT_EQ(arena->FindClip(TClipSearch("a"), 0, 0), 0u);
  EXPECT_EQ(arena->FindClip(TClipSearch(""), 0, 0), 0u);
}

}  // namespace
}  // namespace velmora::model
