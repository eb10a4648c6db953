// The item model over a page's clip nodes: it stays consistent for Qt's views (checked by Qt's own model
// tester) and forwards single changes as single rows, never as a reset.
#include "shell/qt/ClipItemModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "TreeSnapshot.h"
#include "model/ClipFile.h"

namespace velmora::shell::qt {
namespace {

using model::TClip;
using model::TClipFile;
using model::TClipFolder;
using model::testing::AddClip;
using model::testing::AddFolder;

// With Fatal mode the Qt model tester aborts the test at the first inconsistency; rebuilding with
// greeting as the selected item returns its index, found under Mail.
TEST(ClipItemModelTest, TreeChangesArriveAsSingleRows) {
  TClipFile file;
  TClipFolder* mail = AddFolder(file, "Mail");
  TClip* greeting = AddClip(*mail, "Greeting");
  AddClip(file, "Address");

  TClipItemModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QModelIndexList selected = model.RebuildTree(file, {}, greeting);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(model.ItemAt(selected.front()), greeting);
  EXPECT_EQ(selected.front().parent(), model.IndexOf(mail));

  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

  TClip* second = TClip::LinkAfter(std::make_unique<TClip>(0, "Second"), greeting, mail);
  // Linking the new clip after Greeting must give exactly one rowsInserted signal, under Mail.
  model.ItemLinked(*second);
  ASSERT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 1);  // first row
  EXPECT_EQ(model.index(1, 0, model.IndexOf(mail)).data().toString(), "Second");

  second->SetText("Second, edited");
  // A changed clip gives one dataChanged signal, and the new text is shown at once.
  model.ItemChanged(*second);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(model.IndexOf(second).data().toString(), "Second, edited");

  // The model is told before the folder is deleted; the folder goes as a single row together with
  // its children, leaving only Address and no reset.
  model.ItemRemoving(*mail);
  mail->Delete();
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0, 0).data().toString(), "Address");
  EXPECT_EQ(reset.size(), 0);
}

// The model's rows in tree order, a folder's rows in braces after it.
QString Rows(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    QString text = index.data().toString();
    // Braces only appear for rows with visible children, so an empty folder such as Empty shows as
    // a plain name.
    if (model.rowCount(index) > 0)
      text += "{" + Rows(model, index) + "}";
    rows << text;
  }
  return rows.join(",");
}

// Each filter step is checked against a freshly built model; narrowing only removes rows, widening
// only inserts them, and the switch from "apple pie" to "an" does both.
TEST(ClipItemModelTest, AFilterChangeRemovesAndInsertsRowsInPlace) {
  // Mail{apple pie, banana, apple juice}, Code{cherry}, apple tart, Empty{}, and a flat list of clips.
  TClipFile file;
  TClipFolder* mail = AddFolder(file, "Mail");
  AddClip(*mail, "apple pie");
  AddClip(*mail, "banana");
  AddClip(*mail, "apple juice");
  AddClip(*AddFolder(file, "Code"), "cherry");
  AddClip(file, "apple tart")->SetAbbreviation("at");
  AddFolder(file, "Empty");
  TClipFile history;
  for (const char* text : {"apple pie", "banana", "apple juice", "cherry", "apple tart"})
    AddClip(history, text);

  TClipItemModel tree;
  TClipItemModel flat;
  QAbstractItemModelTester treeTester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester flatTester(&flat, QAbstractItemModelTester::FailureReportingMode::Fatal);
  tree.RebuildTree(file, {}, nullptr);
  flat.RebuildFlat(history, "");
  QSignalSpy treeRemoved(&tree, &QAbstractItemModel::rowsRemoved);
  QSignalSpy treeInserted(&tree, &QAbstractItemModel::rowsInserted);
  QSignalSpy treeReset(&tree, &QAbstractItemModel::modelReset);
  QSignalSpy flatRemoved(&flat, &QAbstractItemModel::rowsRemoved);
  QSignalSpy flatInserted(&flat, &QAbstractItemModel::rowsInserted);
  QSignalSpy flatReset(&flat, &QAbstractItemModel::modelReset);

  struct TStep {
    const char* Filter;
    bool Removes;
    bool Inserts;
    const char* TreeRows;
  } steps[] = {
      {"apple", true, false, "Mail{apple pie,apple juice},apple tart"},
      {"apple pie", true, false, "Mail{apple pie}"},
      {"apple", false, true, "Mail{apple pie,apple juice},apple tart"},
      {"an", true, true, "Mail{banana}"},
      {"", false, true, "Mail{apple pie,banana,apple juice},Code{cherry},apple tart,Empty"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Filter);
    // Only the row spies are cleared for each step; the reset spies keep counting, so the checks
    // after the loop cover every step.
    for (QSignalSpy* spy : {&treeRemoved, &treeInserted, &flatRemoved, &flatInserted})
      spy->clear();
    // "apple pie" keeps just Mail's first clip; folders with no matching child, such as Code and
    // Empty, drop out, and the empty filter brings them all back.
    tree.RebuildTree(file, TClipNodeFilter{step.Filter, false, {}}, nullptr);
    flat.RebuildFlat(history, step.Filter);
    EXPECT_EQ(Rows(tree), step.TreeRows);
    // The same rows as made afresh.
    TClipItemModel fresh;
    fresh.RebuildTree(file, TClipNodeFilter{step.Filter, false, {}}, nullptr);
    EXPECT_EQ(Rows(tree), Rows(fresh));
    fresh.RebuildFlat(history, step.Filter);
    EXPECT_EQ(Rows(flat), Rows(fresh));
    EXPECT_EQ(!treeRemoved.isEmpty(), step.Removes);
    EXPECT_EQ(!flatRemoved.isEmpty(), step.Removes);
    EXPECT_EQ(!treeInserted.isEmpty(), step.Inserts);
    EXPECT_EQ(!flatInserted.isEmpty(), step.Inserts);
  }
  EXPECT_EQ(treeReset.size(), 0);
  EXPECT_EQ(flatReset.size(), 0);

  // A VelType listing, another collection, or rows inserted in too many places: one reset.
  tree.RebuildTree(file, TClipNodeFilter{"", true, "a"}, nullptr);
  EXPECT_EQ(treeReset.size(), 1);
  flat.RebuildFlat(file, "");
  EXPECT_EQ(flatReset.size(), 1);
  TClipFile many;
  // The list alternates odd and even, kMaxRowRuns + 1 of each, so each filter change touches more
  // row runs than the model handles row by row.
  for (size_t i = 0; i < 2 * TClipNodeTree::kMaxRowRuns + 2; ++i)
    AddClip(many, (i % 2 == 0 ? "odd " : "even ") + std::to_string(i));
  flat.RebuildFlat(many, "");
  EXPECT_EQ(flatReset.size(), 2);

  // Narrowing with rows dropped in too many places: one change of layout that keeps the selection and
  // the current row, and leaves the dropped rows' indexes invalid.
  QItemSelectionModel selection(&flat);
  selection.setCurrentIndex(flat.index(4, 0), QItemSelectionModel::ClearAndSelect);  // "odd 4"
  selection.select(flat.index(5, 0), QItemSelectionModel::Select);                   // "even 5"
  const QPersistentModelIndex dropped(flat.index(3, 0));                             // "even 3"
  QSignalSpy layouts(&flat, &QAbstractItemModel::layoutChanged);
  // Dropping every even clip leaves kMaxRowRuns + 1 runs of removed rows; this is done as one
  // layout change, with "odd 4" moving from row 4 to row 2, still current and selected, while
  // "even 5" is no longer selected.
  flat.RebuildFlat(many, "odd");
  EXPECT_EQ(flatReset.size(), 2);
  EXPECT_EQ(layouts.size(), 1);
  EXPECT_EQ(flat.rowCount(), static_cast<int>(TClipNodeTree::kMaxRowRuns + 1));
  EXPECT_EQ(selection.currentIndex(), flat.index(2, 0));
  ASSERT_EQ(selection.selectedIndexes().size(), 1);
  EXPECT_EQ(selection.selectedIndexes().front().data().toString(), "odd 4");
  EXPECT_FALSE(dropped.isValid());

  // Widening again inserts in as many places: a reset.
  flat.RebuildFlat(many, "");
  EXPECT_EQ(flatReset.size(), 3);
}

// A narrowing that drops rows in many places of a tree: the rows kept in a folder and at the top keep
// their selection, the folder's index follows it, and rows dropped with a whole folder are invalid.
TEST(ClipItemModelTest, ANarrowingOfATreeKeepsTheRowsItKeepsTrackOf) {
  // Every third clip goes to the top level and the rest into Mail, while Gone holds only an even
  // clip, so the "odd" filter removes Gone entirely and drops rows in many places both inside Mail
  // and at the top.
  TClipFile file;
  TClipFolder* gone = AddFolder(file, "Gone");
  AddClip(*gone, "even in gone");
  TClipFolder* mail = AddFolder(file, "Mail");
  for (size_t i = 0; i < 4 * TClipNodeTree::kMaxRowRuns + 2; ++i)
    AddClip(i % 3 == 0 ? static_cast<TClipFolder&>(file) : *mail,
            (i % 2 == 0 ? "odd " : "even ") + std::to_string(i));

  TClipItemModel tree;
  QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
  tree.RebuildTree(file, {}, nullptr);
  QItemSelectionModel selection(&tree);
  const QModelIndex mailRow = tree.IndexOf(mail);
  const QPersistentModelIndex folder(mailRow);
  // Row 5 of Mail is an odd clip, so it survives the filter and must stay current.
  selection.setCurrentIndex(tree.index(5, 0, mailRow), QItemSelectionModel::ClearAndSelect);
  const QString current = tree.index(5, 0, mailRow).data().toString();
  const QPersistentModelIndex top(tree.index(tree.rowCount() - 2, 0));  // "odd 252", the last kept
  const QPersistentModelIndex inGone(tree.index(0, 0, tree.IndexOf(gone)));
  ASSERT_TRUE(current.startsWith("odd"));
  ASSERT_TRUE(top.data().toString().startsWith("odd"));
  QSignalSpy layouts(&tree, &QAbstractItemModel::layoutChanged);
  QSignalSpy reset(&tree, &QAbstractItemModel::modelReset);

  // With Gone removed, Mail moves to row 0 and its persistent index follows it; the top-level row
  // after the tracked one was even, so the tracked row becomes the last row.
  tree.RebuildTree(file, TClipNodeFilter{"odd", false, {}}, nullptr);
  EXPECT_EQ(layouts.size(), 1);
  EXPECT_EQ(reset.size(), 0);
  EXPECT_EQ(folder, tree.IndexOf(mail));
  EXPECT_EQ(folder.row(), 0);
  EXPECT_EQ(selection.currentIndex().data().toString(), current);
  EXPECT_TRUE(selection.isSelected(selection.currentIndex()));
  EXPECT_TRUE(top.isValid());
  EXPECT_EQ(top, tree.index(tree.rowCount() - 1, 0));
  EXPECT_FALSE(inGone.isValid());
  TClipItemModel fresh;
  fresh.RebuildTree(file, TClipNodeFilter{"odd", false, {}}, nullptr);
  EXPECT_EQ(Rows(tree), Rows(fresh));
}

// Neighbour from an invalid index starts at the first or the last row and walks depth-first
// through every folder, whether it is expanded or not, then returns an invalid index at the end.
TEST(ClipItemModelTest, NeighboursFollowTheTreeWithEveryFolderOpen) {
  // Mail{Greeting, Sub{Deep}}, Address
  TClipFile file;
  TClipFolder* mail = AddFolder(file, "Mail");
  AddClip(*mail, "Greeting");
  TClipFolder* sub = AddFolder(*mail, "Sub");
  AddClip(*sub, "Deep");
  AddClip(file, "Address");
  TClipItemModel model;
  model.RebuildTree(file, {}, nullptr);
  QStringList forward;
  for (QModelIndex index = model.Neighbour({}, true); index.isValid(); index = model.Neighbour(index, true))
    forward << index.data().toString();
  EXPECT_EQ(forward, QStringList({"Mail", "Greeting", "Sub", "Deep", "Address"}));
  QStringList backward;
  for (QModelIndex index = model.Neighbour({}, false); index.isValid(); index = model.Neighbour(index, false))
    backward << index.data().toString();
  EXPECT_EQ(backward, QStringList({"Address", "Deep", "Sub", "Greeting", "Mail"}));
}

// Linking after nullptr puts each clip first, so the list runs from "clip 99999" down to "clip 0";
// a capture then adds one row at the top and trims the oldest at the bottom, with no reset.
TEST(ClipItemModelTest, CaptureIntoALargeClipHistoryInsertsOneRow) {
  TClipFile history;
  for (int i = 0; i < 100000; ++i)
    TClip::LinkAfter(std::make_unique<TClip>(0, "clip " + std::to_string(i)), nullptr, &history);
  TClipItemModel model;
  model.RebuildFlat(history, "");
  ASSERT_EQ(model.rowCount(), 100000);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

  // Capture: a new first clip, the oldest trimmed.
  TClip* captured = TClip::LinkAfter(std::make_unique<TClip>(0, "captured"), nullptr, &history);
  model.ItemLinked(*captured);
  model.ItemRemoving(*history.LastChild());
  history.LastChild()->Delete();

  EXPECT_EQ(inserted.size(), 1);
  EXPECT_EQ(removed.size(), 1);
  EXPECT_EQ(reset.size(), 0);
  EXPECT_EQ(model.rowCount(), 100000);
  EXPECT_EQ(model.index(0, 0).data().toString(), "captured");
  EXPECT_EQ(model.index(99999, 0).data().toString(), "clip 1");
}

// The invalid byte in the caption turns into a single replacement character between a and b, and
// the caption is still shown.
TEST(ClipItemModelTest, CaptionsOfInvalidUtf8AreShownWithReplacementCharacters) {
  TClipFile history;
  TClip::LinkAfter(std::make_unique<TClip>(0, std::string("a\xff"
                                                          "b")),
                   nullptr, &history);
  TClipItemModel model;
  model.RebuildFlat(history, "");
  EXPECT_EQ(model.index(0, 0).data().toString(), QString::fromUtf8("a\xef\xbf\xbd"
                                                                   "b"));
}

}  // namespace
}  // namespace velmora::shell::qt
