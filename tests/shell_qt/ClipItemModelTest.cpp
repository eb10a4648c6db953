// The item model over a page's clip nodes: it stays consistent for Qt's views (checked by Qt's own model
// tester) and forwards single changes as single rows, never as a reset.
#include "shell/qt/ClipItemModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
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
  model.ItemLinked(*second);
  ASSERT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 1);  // first row
  EXPECT_EQ(model.index(1, 0, model.IndexOf(mail)).data().toString(), "Second");

  second->SetText("Second, edited");
  model.ItemChanged(*second);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(model.IndexOf(second).data().toString(), "Second, edited");

  model.ItemRemoving(*mail);
  mail->Delete();
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0, 0).data().toString(), "Address");
  EXPECT_EQ(reset.size(), 0);
}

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
