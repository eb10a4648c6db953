// SequencePaste in the main window: F5 and Shift+F5 arm and disarm it (caption, tray tooltip and icon, the
// checked commands), and each clip it hands out moves the real selection on, in the ClipHistory list and in
// a collection's tree, with the clip panel following.
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>

#include "FormFixture.h"
#include "commands/SequencePaste.h"
#include "commands/qt/DMVelmora.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;

class FormVelmoraSequenceTest : public TFormFixture {
 protected:
  commands::TRunResult Run(TActionId id) {
    Form->DM()->UpdateNow();
    return Form->DM()->Run(id);
  }
  bool Checked(TActionId id) {
    Form->DM()->UpdateNow();
    return Form->DM()->Action(id)->isChecked();
  }
  // The captions of the clips the next presses of the hotkey paste, one per press.
  std::string Presses(int count) {
    std::string pasted;
    for (int press = 0; press < count; ++press) {
      const model::TClip* clip = Form->SequencePaste().NextSequenceClip();
      pasted += (press == 0 ? "" : ",") + (clip != nullptr ? clip->GetCaption() : std::string("-"));
    }
    return pasted;
  }
  // The selected captions of a view, then the current one.
  static std::string Selection(QAbstractItemView& view, const TClipItemModel& model) {
    std::string out;
    QModelIndexList rows = view.selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    for (const QModelIndex& row : rows)
      out += (out.empty() ? "" : ",") + model.ItemAt(row)->GetCaption();
    const model::TClipItem* current = model.ItemAt(view.currentIndex());
    return out + "|" + (current != nullptr ? current->GetCaption() : "-");
  }
};

TEST_F(FormVelmoraSequenceTest, CommandsArmAndDisarmWithCaptionAndTray) {
  Fixture.Copy("one");
  QApplication::processEvents();
  EXPECT_EQ(Run(TActionId::SequencePasteDown), commands::TRunResult::Ran);
  EXPECT_TRUE(Checked(TActionId::SequencePasteDown));
  EXPECT_EQ(Form->windowTitle(), "Velmora - SequencePaste Down");
  EXPECT_EQ(Tray.ToolTip(), "Velmora - SequencePaste Down");
  EXPECT_EQ(Tray.Icon(), ":/velmora/pictures/sequence-paste-down.svg");

  EXPECT_EQ(Run(TActionId::SequencePasteUp), commands::TRunResult::Ran);
  EXPECT_TRUE(Checked(TActionId::SequencePasteUp));
  EXPECT_FALSE(Checked(TActionId::SequencePasteDown));
  EXPECT_EQ(Form->windowTitle(), "Velmora - SequencePaste Up");

  EXPECT_EQ(Run(TActionId::SequencePasteUp), commands::TRunResult::Ran);
  EXPECT_FALSE(Checked(TActionId::SequencePasteUp));
  EXPECT_EQ(Form->windowTitle(), "Velmora");
  EXPECT_EQ(Tray.ToolTip(), "Velmora");
  EXPECT_EQ(Tray.Icon(), "edit-paste");

  // The Clipboard page holds no clips: neither command can be run there.
  Form->Shell().Pages().Activate(*Form->Shell().Pages().FindKind(TPageKind::Clipboard));
  QApplication::processEvents();
  EXPECT_EQ(Run(TActionId::SequencePasteDown), commands::TRunResult::Disabled);
  EXPECT_FALSE(Form->DM()->Action(TActionId::SequencePasteDown)->isEnabled());
}

TEST_F(FormVelmoraSequenceTest, ClipHistoryListSelectionWalksDownAndWraps) {
  for (const char* text : {"three", "two", "one"})
    Fixture.Copy(text);
  QApplication::processEvents();
  ASSERT_EQ(HistoryRows(), QStringList({"one", "two", "three"}));
  QListView& list = *Form->SheetHistory()->List();
  const TClipItemModel& model = *Form->SheetHistory()->Model();
  list.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
  ASSERT_EQ(Run(TActionId::SequencePasteDown), commands::TRunResult::Ran);

  EXPECT_EQ(Presses(1), "one");
  EXPECT_EQ(Selection(list, model), "two|two");
  EXPECT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->GetCaption(), "two");
  EXPECT_EQ(Presses(3), "two,three,one");
  EXPECT_EQ(Selection(list, model), "two|two");

  // Two entries selected: the presses alternate between them and the selection stays.
  QItemSelection both;
  both.select(model.index(0, 0), model.index(0, 0));
  both.select(model.index(2, 0), model.index(2, 0));
  list.selectionModel()->setCurrentIndex(model.index(2, 0), QItemSelectionModel::NoUpdate);
  list.selectionModel()->select(both, QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(Presses(3), "three,one,three");
  EXPECT_EQ(Selection(list, model), "one,three|one");
  EXPECT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->GetCaption(), "one");

  // Filtered: the clip without a row is passed over.
  Form->SheetHistory()->Frame()->SetFilter("t");
  Form->SheetHistory()->RebuildHistoryList();
  ASSERT_EQ(HistoryRows(), QStringList({"two", "three"}));
  list.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(Presses(3), "three,two,three");
  EXPECT_EQ(Selection(list, model), "two|two");
}

TEST_F(FormVelmoraSequenceTest, TreeSelectionFollowsIntoFoldersAndCyclesAFolder) {
  auto collection = std::make_unique<model::TClipFile>();
  collection->Add<model::TClip>(nullptr, model::kPlainText, "a");
  auto* folder = collection->Add<model::TClipFolder>(collection->LastChild(), "F");
  folder->Add<model::TClip>(nullptr, model::kPlainText, "b");
  folder->Add<model::TClip>(folder->LastChild(), model::kPlainText, "c");
  collection->Add<model::TClip>(collection->LastChild(), model::kPlainText, "d");
  model::TClipFile* file = &Form->Shell().Pages().InsertCollection(4, std::move(collection), "Seq", "");
  Form->Shell().Pages().Activate(4);
  QApplication::processEvents();
  TFrameTree* tree = nullptr;
  for (TFrameTree* frame : Form->findChildren<TFrameTree*>())
    if (frame->Collection() == file)
      tree = frame;
  ASSERT_NE(tree, nullptr);
  QTreeView& view = *tree->Tree();
  tree->SelectNode(file->FirstChild(), false);
  ASSERT_EQ(Run(TActionId::SequencePasteDown), commands::TRunResult::Ran);

  // One node: the walk goes into the folder, which opens to show the selected clip.
  EXPECT_EQ(Presses(1), "a");
  EXPECT_EQ(tree->SelectedItem()->GetCaption(), "b");
  EXPECT_EQ(tree->Frame()->CurrentClip()->GetCaption(), "b");
  EXPECT_TRUE(view.isExpanded(tree->Model()->IndexOf(folder)));
  EXPECT_EQ(Presses(3), "b,c,d");
  EXPECT_EQ(tree->SelectedItem()->GetCaption(), "a");

  // The folder selected: its clips are selected together and pasted in turn.
  tree->SelectNode(folder, false);
  EXPECT_EQ(Presses(1), "b");
  EXPECT_EQ(tree->Frame()->CurrentClip()->GetCaption(), "c");
  EXPECT_EQ(view.selectionModel()->selectedRows().size(), 2);
  EXPECT_EQ(Presses(3), "c,b,c");
  EXPECT_EQ(tree->Frame()->CurrentClip()->GetCaption(), "b");
  EXPECT_EQ(view.selectionModel()->selectedRows().size(), 2);
}

}  // namespace
}  // namespace velmora::shell::qt
