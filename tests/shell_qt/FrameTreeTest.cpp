// The tree page frame: the tree mirrors the collection, selection drives the clip panel, renaming in a
// sorted collection moves the row, and the VelType panel lists clips by abbreviation.
#include "shell/qt/FrameTree.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "TreeSnapshot.h"
#include "model/ClipFile.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"

namespace velmora::shell::qt {
namespace {

using model::TClip;
using model::TClipFolder;
using model::testing::AddClip;
using model::testing::AddFolder;

// Collects the display text of each top-level row, column 0, in order; rows inside folders are not
// included.
QStringList TopRows(const TFrameTree& frame) {
  QStringList rows;
  for (int row = 0; row < frame.Model()->rowCount(); ++row)
    rows << frame.Model()->index(row, 0).data().toString();
  return rows;
}

TEST(FrameTreeTest, SelectionShowsTheItemAndExpansionIsRemembered) {
  model::TClipFile file;
  TClipFolder* mail = AddFolder(file, "Mail");
  TClip* greeting = AddClip(*mail, "Greeting");
  TClip* address = AddClip(file, "Address");
  TFrameTree frame;
  frame.resize(600, 400);
  frame.show();
  frame.SetCollection(&file);
  // Nothing was current: the first node, a folder, is selected and opened.
  EXPECT_EQ(frame.Frame()->CurrentFolder(), mail);
  // Selecting the folder also opens it in the view.
  EXPECT_TRUE(frame.Tree()->isExpanded(frame.Model()->IndexOf(mail)));

  frame.SelectNode(greeting, false);
  EXPECT_EQ(frame.Frame()->CurrentClip(), greeting);
  frame.SelectNode(address, false);
  EXPECT_EQ(frame.Frame()->CurrentClip(), address);

  // Collapsing in the view writes the folder's Expanded flag into the model. RebuildTree then
  // reads that flag back.
  frame.Tree()->collapse(frame.Model()->IndexOf(mail));
  EXPECT_FALSE(mail->Expanded());
  // A rebuild keeps the shown clip selected and the folder closed.
  frame.RebuildTree();
  EXPECT_EQ(frame.SelectedItem(), address);
  EXPECT_FALSE(frame.Tree()->isExpanded(frame.Model()->IndexOf(mail)));
}

TEST(FrameTreeTest, RenamingInASortedCollectionMovesTheRow) {
  model::TClipFile file;
  AddClip(file, "Apple");
  TClip* cherry = AddClip(file, "Cherry");
  AddClip(file, "Melon");
  // The collection is sorted, so renaming "Cherry" to "Zucchini" moves it from the middle row to
  // the last one.
  file.SetSorted(true);
  TFrameTree frame;
  frame.show();
  frame.SetCollection(&file);
  frame.SelectNode(cherry, false);
  // The label is selected first so the typing replaces "Cherry" instead of adding to it.
  frame.Frame()->EditLabel()->selectAll();
  QTest::keyClicks(frame.Frame()->EditLabel(), "Zucchini");
  EXPECT_EQ(TopRows(frame), QStringList({"Apple", "Melon", "Zucchini"}));
  // The selection follows the renamed clip to its new row.
  EXPECT_EQ(frame.SelectedItem(), cherry);
  EXPECT_TRUE(file.Modified());
}

TEST(FrameTreeTest, VelTypePanelListsClipsByAbbreviation) {
  model::TClipFile file;
  TClip* greeting = AddClip(file, "Greeting");
  greeting->SetAbbreviation("hi");
  TClip* address = AddClip(file, "Address");
  address->SetAbbreviation("adr");
  AddClip(file, "No abbreviation");
  TFrameTree frame;
  frame.show();
  frame.SetCollection(&file);
  QSignalSpy typed(&frame, &TFrameTree::velTypeTyped);
  QSignalSpy activated(&frame, &TFrameTree::clipActivated);

  // With no text typed, VelType mode lists only clips that have an abbreviation, as "abbreviation:
  // label", in collection order. "No abbreviation" is left out.
  frame.EnterVelTypeMode("");
  EXPECT_EQ(TopRows(frame), QStringList({"hi: Greeting", "adr: Address"}));
  // Typing "a" keeps "adr" and drops "hi".
  QTest::keyClicks(frame.EditVelType(), "a");
  EXPECT_EQ(TopRows(frame), QStringList({"adr: Address"}));
  ASSERT_FALSE(typed.isEmpty());
  // The signal carries the typed text as a std::string, so it is read back with
  // value<std::string>.
  EXPECT_EQ(typed.last()[0].value<std::string>(), "a");
  // The only row left becomes the clip shown in the clip panel.
  EXPECT_EQ(frame.Frame()->CurrentClip(), address);
  QTest::keyClick(frame.EditVelType(), Qt::Key_Return);
  ASSERT_EQ(activated.size(), 1);

  frame.LeaveVelTypeMode();
  // Leaving the mode brings back all three top rows, including the clip with no abbreviation.
  EXPECT_EQ(TopRows(frame).size(), 3);
}

}  // namespace
}  // namespace velmora::shell::qt
