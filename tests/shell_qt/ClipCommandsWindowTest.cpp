// The clip commands in the main window: a command changes the tree row by row (no reset of a big tree),
// selects what it made, and the Delete key of a tree deletes into the Recycle Bin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "FormFixture.h"
#include "commands/qt/DMVelmora.h"
#include "model/Clip.h"
#include "model/RecycledClip.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;

// The fixture adds a 2000-clip collection named "Big" at page index 4, activates it and finds the
// tree frame showing it, so each test works on a tree large enough to notice a reset.
class ClipCommandsWindowTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    auto collection = std::make_unique<model::TClipFile>();
    // Adding after LastChild appends, so clip i sits at row i.
    for (int i = 0; i < 2000; ++i)
      collection->Add<model::TClip>(collection->LastChild(), model::kPlainText, "clip " + std::to_string(i));
    Collection = &Form->Shell().Pages().InsertCollection(4, std::move(collection), "Big", "");
    Form->Shell().Pages().Activate(4);
    // Lets the window react to the new page and create its frame before the frames are searched.
    QApplication::processEvents();
    for (TFrameTree* frame : Form->findChildren<TFrameTree*>())
      if (frame->Collection() == Collection)
        Tree = frame;
    ASSERT_NE(Tree, nullptr);
  }

  model::TClipFile* Collection = nullptr;
  TFrameTree* Tree = nullptr;
};

// A new clip goes right after the selected third clip and becomes the current clip; the Delete key
// then takes it out again into the Recycle Bin, and neither step resets the model.
TEST_F(ClipCommandsWindowTest, NewClipAndDeleteChangeOneRowEach) {
  model::TClipItem* third = Collection->FirstChild()->NextSibling()->NextSibling();
  Tree->SelectNode(third, false);
  QSignalSpy resets(Tree->Model(), &QAbstractItemModel::modelAboutToBeReset);

  EXPECT_EQ(Form->DM()->Run(TActionId::ClipNew), commands::TRunResult::Ran);
  EXPECT_EQ(Tree->Model()->rowCount(), 2001);
  model::TClipItem* made = third->NextSibling();
  EXPECT_EQ(made->GetCaption(), "New clip");
  EXPECT_EQ(Tree->Frame()->CurrentClip(), made);
  EXPECT_TRUE(Collection->Modified());

  // The key press only reaches the tree's Delete handling when the tree has the focus.
  Tree->Tree()->setFocus();
  QTest::keyClick(Tree->Tree(), Qt::Key_Delete);
  EXPECT_EQ(Tree->Model()->rowCount(), 2000);
  // With the new clip gone, "clip 3" follows "clip 2" again.
  EXPECT_EQ(third->NextSibling()->GetCaption(), "clip 3");
  model::TClipFile& bin = Form->Shell().Collections().RecycleBin();
  ASSERT_NE(bin.FirstChild(), nullptr);
  EXPECT_NE(dynamic_cast<model::TRecycledClip*>(bin.FirstChild()), nullptr);
  EXPECT_EQ(resets.count(), 0);
}

// Moving the first clip down puts it at row 1, and both the selection and the shown clip stay on
// it.
TEST_F(ClipCommandsWindowTest, MoveDownKeepsTheMovedClipSelectedAndShown) {
  model::TClipItem* first = Collection->FirstChild();
  Tree->SelectNode(first, false);
  EXPECT_EQ(Form->DM()->Run(TActionId::ClipMoveDown), commands::TRunResult::Ran);
  EXPECT_EQ(Collection->FirstChild()->NextSibling(), first);
  EXPECT_EQ(Tree->SelectedItem(), first);
  EXPECT_EQ(Tree->Frame()->CurrentClip(), first);
  EXPECT_EQ(Tree->Model()->IndexOf(first).row(), 1);
}

// Rows 0 to 1499 are selected and deleted in one command, leaving 500 rows with all 1500 clips in
// the Recycle Bin.
TEST_F(ClipCommandsWindowTest, DeletingThousandsOfRowsBuildsTheTreeOnceWithTheResult) {
  QItemSelection selection;
  const QModelIndex first = Tree->Model()->index(0, 0);
  selection.select(first, Tree->Model()->index(1499, 0));
  // NoUpdate makes row 0 current without touching the selection, which ClearAndSelect then sets to
  // the whole range.
  Tree->Tree()->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  Tree->Tree()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  QSignalSpy resets(Tree->Model(), &QAbstractItemModel::modelAboutToBeReset);

  EXPECT_EQ(Form->DM()->Run(TActionId::ClipDelete), commands::TRunResult::Ran);
  EXPECT_EQ(Tree->Model()->rowCount(), 500);
  EXPECT_EQ(Collection->ChildCount(), 500u);
  EXPECT_EQ(Form->Shell().Collections().RecycleBin().ClipCount(), 1500u);
  // The first remaining clip is shown and selected, as after deleting a few.
  EXPECT_EQ(Tree->Frame()->CurrentClip(), Collection->FirstChild());
  EXPECT_EQ(Tree->SelectedItem(), Collection->FirstChild());
  // Exactly two resets: one empties the tree and one builds it with the 500 remaining rows,
  // instead of 1500 separate removals.
  EXPECT_EQ(resets.count(), 2);  // emptied, then built once
}

}  // namespace
}  // namespace velmora::shell::qt
