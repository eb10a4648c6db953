// Merging clips: how texts of each kind join, and merges over small trees (ClipHistory-like lists,
// folders, the current clip inside a selected folder, the All Collections view).
#include "commands/MergeClips.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TreeSnapshot.h"
#include "model/AllCollectionsView.h"
#include "model/ClipFile.h"

namespace velmora::commands {
namespace {

using model::TClip;
using model::TClipFile;
using model::TClipFolder;
using model::TClipItem;
using model::testing::CheckLinks;
using model::testing::Snapshot;

// A clip as a table states it.
struct TClipSpec {
  // One of the model's clip kinds, such as kPlainText or kBeforeAfterText.
  uint8_t Kind;
  std::string Text;
  // Only before-and-after clips use Before and After; the empty defaults let other clips be stated
  // with two values.
  std::string Before = {};
  std::string After = {};
};

// Clips go into one accumulator in table order. A plain text met before the first before-and-after
// clip joins that clip's before text, e.g. "x" then B/E with "\r\n" gives before "x\r\nB". A plain
// text after it joins the before text ("B1;y"). Block and binary clips merge as plain text.
TEST(MergeAccumulator, JoinsTextsOfEveryKind) {
  using model::kBeforeAfterText;
  using model::kBinaryData;
  using model::kPlainText;
  using model::kRectangularText;
  struct TCase {
    const char* Name;
    std::vector<TClipSpec> Clips;
    std::string Delimiter;
    TClipSpec Expected;
  };
  const TCase cases[] = {
      {"an empty clip adds no delimiter",
       {{kPlainText, "a"}, {kPlainText, ""}, {kPlainText, "b"}},
       ",",
       {kPlainText, "a,b"}},
      {"plain then before-and-after",
       {{kPlainText, "x"}, {kBeforeAfterText, "", "B", "E"}},
       "\r\n",
       {kBeforeAfterText, "", "x\r\nB", "E"}},
      {"plain text after a before-and-after clip joins the before text",
       {{kBeforeAfterText, "", "B1", "E1"}, {kPlainText, "y"}, {kBeforeAfterText, "", "", "E2"}},
       ";",
       {kBeforeAfterText, "", "B1;y", "E1;E2"}},
      {"blocks and binary data merge as plain text",
       {{kRectangularText, "r1\r\nr2"}, {kBinaryData, std::string("\0\1", 2)}},
       "\t",
       {kPlainText, std::string("r1\r\nr2\t\0\1", 9)}},
      {"no delimiter", {{kPlainText, "a"}, {kPlainText, "b"}}, "", {kPlainText, "ab"}},
      {"a typed delimiter is used exactly",
       {{kPlainText, "a"}, {kPlainText, "b"}},
       "\r\n--",
       {kPlainText, "a\r\n--b"}},
      {"nothing but empty clips", {{kPlainText, ""}, {kPlainText, ""}}, ",", {kPlainText, ""}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh accumulator per case, so no text or kind carries over from the case before.
    TMergeAccumulator merged(c.Delimiter);
    for (const TClipSpec& spec : c.Clips) {
      TClip clip(spec.Kind, spec.Text);
      clip.SetBeforeText(spec.Before);
      clip.SetAfterText(spec.After);
      merged.Add(clip);
    }
    EXPECT_EQ(merged.Kind(), c.Expected.Kind);
    EXPECT_EQ(merged.Text(), c.Expected.Text);
    EXPECT_EQ(merged.BeforeText(), c.Expected.Before);
    EXPECT_EQ(merged.AfterText(), c.Expected.After);
  }
}

// MoveInto replaces the current clip's text with the merged one and leaves its label, abbreviation
// and indent as they were.
TEST(MergeAccumulator, TheCurrentClipKeepsItsLabelAbbreviationAndIndent) {
  TClip current(model::kPlainText, "old");
  current.SetLabel("Label");
  current.SetAbbreviation("abbr");
  current.SetIndent(true);
  TMergeAccumulator merged(",");
  merged.Add(TClip(model::kPlainText, "a"));
  merged.Add(TClip(model::kPlainText, "b"));
  merged.MoveInto(current);
  EXPECT_EQ(current.Text(), "a,b");
  EXPECT_EQ(current.Label(), "Label");
  EXPECT_EQ(current.Abbreviation(), "abbr");
  EXPECT_TRUE(current.Indent());
}

// A tree from names: clips hold their name as text, folders are made by Folder().
class MergeTreeTest : public ::testing::Test {
 protected:
  // Appends after the parent's last child, so children keep the order of the calls. Items maps
  // each text to its clip, so texts in one tree must differ or a later one replaces the entry.
  TClip* Clip(TClipFolder& parent, const std::string& text) {
    TClip* clip =
        TClipItem::LinkAfter(std::make_unique<TClip>(model::kPlainText, text), parent.LastChild(), &parent);
    Items[text] = clip;
    return clip;
  }
  TClipFolder* Folder(TClipFolder& parent, const std::string& name) {
    TClipFolder* folder = parent.Add<TClipFolder>(parent.LastChild(), name);
    Items[name] = folder;
    return folder;
  }
  // An empty name becomes a null entry in the selection, to show that MergeSelection skips nulls;
  // an unknown name throws from Items.at.
  std::vector<TClipItem*> Pick(const std::vector<std::string>& names) {
    std::vector<TClipItem*> picked;
    for (const std::string& name : names)
      picked.push_back(name.empty() ? nullptr : Items.at(name));
    return picked;
  }
  // Merges and returns the captions of the removed items in the order they were announced.
  std::vector<std::string> Merge(const std::vector<std::string>& selected, const std::string& current,
                                 const std::string& delimiter, bool* merged = nullptr) {
    std::vector<std::string> removed;
    // MergeSelection's result goes to *merged only when the caller asked for it.
    const bool done =
        MergeSelection(Pick(selected), *Items.at(current)->AsClip(), delimiter,
                       [&removed](const TClipItem& item) { removed.push_back(item.GetCaption()); });
    if (merged != nullptr)
      *merged = done;
    return removed;
  }

  TClipFile Root;
  // Points into the tree of the current case; cleared together with Root's children, so no pointer
  // outlives its item.
  std::map<std::string, TClipItem*> Items;
};

TEST_F(MergeTreeTest, AListSelectionMergesTopToBottomIntoTheCurrentClip) {
  Root.SetName("History");
  for (const char* text : {"a", "b", "c", "d"})
    Clip(Root, text);
  // Selected in the order the user clicked them; the chain order counts.
  const std::vector<std::string> removed = Merge({"d", "b", "a"}, "b", ", ");
  EXPECT_EQ(Snapshot(Root), "History{a, b, d,c}");
  EXPECT_EQ(removed, (std::vector<std::string>{"a", "d"}));
  // CheckLinks returns an empty string when every sibling and parent link in the tree still
  // agrees.
  EXPECT_EQ(CheckLinks(Root), "");
}

TEST_F(MergeTreeTest, TheCurrentClipIsNeverOverwrittenWhenItIsNotSelected) {
  Root.SetName("History");
  for (const char* text : {"a", "b", "c"})
    Clip(Root, text);
  bool merged = true;
  // With the current clip c outside the selection MergeSelection returns false, announces nothing
  // and leaves every clip as it was.
  EXPECT_TRUE(Merge({"a", "b"}, "c", ",", &merged).empty());
  EXPECT_FALSE(merged);
  EXPECT_EQ(Snapshot(Root), "History{a,b,c}");
}

TEST_F(MergeTreeTest, TreeSelections) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Selected;
    std::string Current;
    std::string Expected;
    std::vector<std::string> Removed;
  };
  // Root{a, F{b, G{c, x}, d}, e}
  const TCase cases[] = {
      {"a folder's clips join depth first", {"a", "F"}, "a", "Root{a;b;c;x;d,e}", {"F"}},
      {"the current clip inside a selected folder stays where it is, the rest goes",
       {"F", "e"},
       "c",
       "Root{a,F{G{b;c;x;d;e}}}",
       {"b", "d", "x", "e"}},
      {"a clip inside a selected folder is merged once, with its folder",
       {"c", "F", "a"},
       "a",
       "Root{a;b;c;x;d,e}",
       {"F"}},
      {"empty and repeated selections are ignored",
       {"", "e", "a", "e"},
       "e",
       "Root{F{b,G{c,x},d},a;e}",
       {"a"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case rebuilds the same tree from scratch, because the merge of the case before removed
    // some of its items.
    Root.DeleteChildren();
    Items.clear();
    Root.SetName("Root");
    Clip(Root, "a");
    TClipFolder* f = Folder(Root, "F");
    Clip(*f, "b");
    TClipFolder* g = Folder(*f, "G");
    Clip(*g, "c");
    Clip(*g, "x");
    Clip(*f, "d");
    Clip(Root, "e");
    EXPECT_EQ(Merge(c.Selected, c.Current, ";"), c.Removed);
    EXPECT_EQ(Snapshot(Root), c.Expected);
    EXPECT_EQ(CheckLinks(Root), "");
  }
}

// The view's items stand for the collections' own clips. Merging into berry empties first, leaves
// one joined clip in second and marks both files modified.
TEST_F(MergeTreeTest, OnTheAllCollectionsPageTheRealClipsChange) {
  TClipFile first, second;
  first.SetName("first");
  second.SetName("second");
  Clip(first, "apple");
  Clip(second, "berry");
  Clip(second, "cherry");
  std::unique_ptr<TClipFile> view = model::BuildAllCollectionsView("All", {&first, &second});
  ASSERT_EQ(Snapshot(*view), "All{apple,berry,cherry}");
  std::vector<TClipItem*> selected;
  for (TClipItem* item = view->FirstChild(); item != nullptr; item = item->NextSibling())
    selected.push_back(item);
  TClip& current = *view->FirstChild()->NextSibling()->AsClip();  // berry, of the second collection
  // The removed items are not checked here, so the callback ignores them.
  ASSERT_TRUE(MergeSelection(selected, current, "+", [](const TClipItem&) {}));
  EXPECT_EQ(Snapshot(first), "first{}");
  EXPECT_EQ(Snapshot(second), "second{apple+berry+cherry}");
  EXPECT_TRUE(first.Modified());
  EXPECT_TRUE(second.Modified());
}

}  // namespace
}  // namespace velmora::commands
