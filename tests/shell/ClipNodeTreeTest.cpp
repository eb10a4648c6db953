// The nodes a page shows for a clip tree: filtering, VelType listings, the selection restored after a
// rebuild, and the in-place changes the Qt models forward as single rows.
#include "shell/ClipNodeTree.h"

#include <gtest/gtest.h>

#include "TreeSnapshot.h"
#include "model/ClipFile.h"

namespace velmora::shell {
namespace {

using model::TClip;
using model::TClipFile;
using model::TClipFolder;
using model::testing::AddClip;
using model::testing::AddFolder;

// "caption{child,child}" of the shown nodes, "+" after an expanded folder.
std::string Shown(const TClipNodeTree& tree, const TClipNode& node) {
  std::string out;
  for (size_t i = 0; i < node.Children.size(); ++i) {
    const TClipNode& child = *node.Children[i];
    if (i > 0)
      out += ",";
    out += tree.CaptionOf(child);
    if (child.IsFolder())
      out += (child.Expanded ? "+{" : "{") + Shown(tree, child) + "}";
  }
  return out;
}

TClip* AddAbbreviated(TClipFolder& folder, const std::string& caption, const std::string& abbreviation) {
  TClip* clip = AddClip(folder, caption);
  clip->SetAbbreviation(abbreviation);
  return clip;
}

class ClipNodeTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mail{greeting(hi),Sign-off(bye)}, Code{}, Address(adr), empty{}
    mail = AddFolder(file, "Mail");
    greeting = AddAbbreviated(*mail, "Greeting", "hi");
    signoff = AddAbbreviated(*mail, "Sign-off", "bye");
    code = AddFolder(file, "Code");
    address = AddAbbreviated(file, "Address", "adr");
  }

  TClipFile file;
  TClipFolder* mail = nullptr;
  TClipFolder* code = nullptr;
  TClip* greeting = nullptr;
  TClip* signoff = nullptr;
  TClip* address = nullptr;
  TClipNodeTree tree;
};

TEST_F(ClipNodeTreeTest, ListingsByFilterAndAbbreviation) {
  struct TCase {
    const char* name;
    TClipNodeFilter filter;
    const char* shown;
    bool byAbbreviationAfter;  // the VelType listing survived its fallbacks
  };
  // With nothing current the first node is selected, and a folder there is opened ("+").
  const TCase cases[] = {
      {"everything, empty folders too", {}, "Mail+{Greeting,Sign-off},Code{},Address", false},
      {"filter drops clips and folders left empty", {"SIGN", false, ""}, "Mail+{Sign-off}", false},
      {"filter matching nothing", {"zzz", false, ""}, "", false},
      {"abbreviation prefix, case ignored", {"", true, "H"}, "Mail+{hi: Greeting}", true},
      {"every abbreviated clip for an empty prefix",
       {"", true, ""},
       "Mail+{hi: Greeting,bye: Sign-off},adr: Address",
       true},
      // No abbreviation starts with "hix": "hi" does.
      {"prefix shortened until clips match", {"", true, "hix"}, "Mail+{hi: Greeting}", true},
      // "é" is two bytes: the shortening drops the whole character, then "x", then lists by "b".
      {"prefix shortened by whole characters", {"", true, "bxé"}, "Mail+{bye: Sign-off}", true},
  };
  for (const TCase& c : cases) {
    tree.Rebuild(file, c.filter, nullptr);
    EXPECT_EQ(Shown(tree, tree.Root()), c.shown) << c.name;
    EXPECT_EQ(tree.Filter().ByAbbreviation, c.byAbbreviationAfter) << c.name;
  }
}

TEST_F(ClipNodeTreeTest, VelTypeWithoutAnyAbbreviationListsEveryClip) {
  greeting->SetAbbreviation("");
  signoff->SetAbbreviation("");
  address->SetAbbreviation("");
  tree.Rebuild(file, {"", true, "q"}, nullptr);
  EXPECT_FALSE(tree.Filter().ByAbbreviation);
  EXPECT_EQ(Shown(tree, tree.Root()), "Mail+{Greeting,Sign-off},Code{},Address");
}

TEST_F(ClipNodeTreeTest, SelectionAfterRebuild) {
  // The current item wins; marks are cleared.
  signoff->SetSelected(true);
  TClipNodeSelection selection = tree.Rebuild(file, {}, address);
  ASSERT_EQ(selection.Selected.size(), 2u);
  EXPECT_EQ(selection.Primary->Item, signoff);  // the marked list is selected, its first node focused
  EXPECT_EQ(selection.Selected[1]->Item, address);
  EXPECT_FALSE(signoff->Selected());

  // Nothing current or marked: the first node, a folder, is opened.
  selection = tree.Rebuild(file, {}, nullptr);
  ASSERT_EQ(selection.Selected.size(), 1u);
  EXPECT_EQ(selection.Primary->Item, mail);
  EXPECT_TRUE(mail->Expanded());
  EXPECT_TRUE(selection.Primary->Expanded);

  // A VelType listing never shows a folder: it goes down to the first clip.
  mail->SetExpanded(false);
  selection = tree.Rebuild(file, {"", true, ""}, nullptr);
  EXPECT_EQ(selection.Primary->Item, greeting);
  EXPECT_TRUE(tree.FindNode(mail)->Expanded);

  // An empty listing selects nothing.
  selection = tree.Rebuild(file, {"zzz", false, ""}, address);
  EXPECT_EQ(selection.Primary, nullptr);
  EXPECT_TRUE(selection.Selected.empty());
}

TEST_F(ClipNodeTreeTest, InsertedItemsTakeTheRowAfterTheirShownPredecessor) {
  tree.Rebuild(file, {}, nullptr);
  // A clip linked between Greeting and Sign-off.
  TClip* middle = TClip::LinkAfter(std::make_unique<TClip>(0, "Middle"), greeting, mail);
  TClipNodeTree::TPlace place = tree.PlaceFor(*middle);
  EXPECT_EQ(place.Parent, tree.FindNode(mail));
  EXPECT_EQ(place.Row, 1);
  tree.InsertNode(*middle, place);
  // A folder with a clip, linked first at the top level, brings its subtree.
  auto folder = std::make_unique<TClipFolder>("New");
  AddClip(*folder, "Inside");
  TClipFolder* added = TClipFolder::LinkAfter(std::move(folder), nullptr, &file);
  place = tree.PlaceFor(*added);
  EXPECT_EQ(place.Parent, &tree.Root());
  EXPECT_EQ(place.Row, 0);
  tree.InsertNode(*added, place);
  EXPECT_EQ(Shown(tree, tree.Root()), "New{Inside},Mail+{Greeting,Middle,Sign-off},Code{},Address");

  // Removing a folder's node forgets its subtree.
  size_t before = tree.NodeCount();
  tree.RemoveNode(tree.FindNode(added));
  EXPECT_EQ(tree.NodeCount(), before - 2);
  EXPECT_EQ(tree.FindNode(added->FirstChild()), nullptr);
  EXPECT_EQ(tree.RowOf(tree.FindNode(address)), 2);
}

TEST_F(ClipNodeTreeTest, FilteredOutItemsAreNotPlaced) {
  tree.Rebuild(file, {"greet", false, ""}, nullptr);
  TClip* other = TClip::LinkAfter(std::make_unique<TClip>(0, "Other"), greeting, mail);
  EXPECT_EQ(tree.PlaceFor(*other).Parent, nullptr);
  TClip* match = TClip::LinkAfter(std::make_unique<TClip>(0, "greetings again"), other, mail);
  TClipNodeTree::TPlace place = tree.PlaceFor(*match);
  EXPECT_EQ(place.Row, 1);  // after Greeting, the shown predecessor; "Other" is not shown
  // An empty folder does not appear while filtering; a clip inside a hidden folder has no place.
  TClipFolder* empty = TClipFolder::LinkAfter(std::make_unique<TClipFolder>("Empty"), nullptr, &file);
  EXPECT_EQ(tree.PlaceFor(*empty).Parent, nullptr);
  TClip* inCode = AddClip(*code, "greet from code");
  EXPECT_EQ(tree.PlaceFor(*inCode).Parent, nullptr);
}

TEST_F(ClipNodeTreeTest, FlatListingForTheClipHistory) {
  TClipFile history;
  TClip* first = AddClip(history, "alpha");
  AddFolder(history, "never listed");
  AddClip(history, "beta");
  tree.RebuildFlat(history, "");
  EXPECT_EQ(Shown(tree, tree.Root()), "alpha,beta");
  // A capture links a new first clip: row 0.
  TClip* captured = TClip::LinkAfter(std::make_unique<TClip>(0, "gamma"), nullptr, &history);
  TClipNodeTree::TPlace place = tree.PlaceFor(*captured);
  EXPECT_EQ(place.Row, 0);
  tree.InsertNode(*captured, place);
  EXPECT_EQ(Shown(tree, tree.Root()), "gamma,alpha,beta");
  // A changed text changes the caption of its row only.
  first->SetText("ALPHA");
  first->SetLabel("");
  EXPECT_TRUE(tree.RefreshCaption(tree.FindNode(first)));
  EXPECT_FALSE(tree.RefreshCaption(tree.FindNode(first)));
  EXPECT_EQ(Shown(tree, tree.Root()), "gamma,ALPHA,beta");

  tree.RebuildFlat(history, "ET");
  EXPECT_EQ(Shown(tree, tree.Root()), "beta");

  // The current clip is focused; marked clips join the selection; with neither, the first entry.
  TClip* beta = history.LastChild()->AsClip();
  captured->SetSelected(true);
  TClipNodeSelection selection = tree.RebuildFlat(history, "", beta);
  EXPECT_EQ(selection.Primary->Item, beta);
  ASSERT_EQ(selection.Selected.size(), 2u);
  EXPECT_EQ(selection.Selected[0]->Item, captured);
  EXPECT_FALSE(captured->Selected());
  selection = tree.RebuildFlat(history, "", nullptr);
  EXPECT_EQ(selection.Primary->Item, captured);
  EXPECT_EQ(selection.Selected.size(), 1u);
  EXPECT_EQ(tree.RebuildFlat(history, "zzz", beta).Primary, nullptr);
}

}  // namespace
}  // namespace velmora::shell
