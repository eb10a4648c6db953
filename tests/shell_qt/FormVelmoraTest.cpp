// The main window on the fakes: copies by another application arrive in the ClipHistory list, the pages
// follow the shell's page list, and the ClipHistory page looks as stored.
#include "shell/qt/FormVelmora.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "../support/PictureCompare.h"
#include "FormFixture.h"
#include "components/qt/QvPageControl.h"
#include "editor/qt/QvStringEditorControl.h"
#include "platform/fake/FakeTrayIcon.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClipHistory.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {
namespace {

using FormVelmoraTest = TFormFixture;

TEST_F(FormVelmoraTest, CopiesOfOtherApplicationsArriveAtTheTopOfTheClipHistory) {
  Fixture.Copy("alpha");
  Fixture.Copy("beta");
  Fixture.Copy("beta");  // the same text again is not captured
  EXPECT_EQ(HistoryRows(), QStringList({"beta", "alpha"}));
  // The ClipHistory page is shown first and its panel shows the newest clip.
  EXPECT_EQ(Form->Shell().Pages().ActivePage().Kind, TPageKind::History);
  ASSERT_NE(Form->SheetHistory()->Frame()->CurrentClip(), nullptr);
  EXPECT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->Text(), "beta");
  // What the program copies itself carries the ignore marker and is not captured.
  Fixture.Context.EditorClipboard().SetText({"copied in the program's own editor", false});
  EXPECT_EQ(HistoryRows().size(), 2);
}

TEST_F(FormVelmoraTest, ThePageControlFollowsThePageList) {
  TPageList& pages = Form->Shell().Pages();
  const std::string file = Fixture.Folder.PathOf("Notes.vmc");
  testing::WriteCollectionFile(file, {"note"});
  Form->Shell().Opener().OpenCollection(file, 2, true);
  ASSERT_EQ(Form->Pages()->PageCount(), 5);
  EXPECT_EQ(Form->Pages()->ActiveIndex(), 2);
  EXPECT_EQ(pages.ActivePage().Caption, "Notes");
  // The user drags the collection's tab to the end: the page list takes the new order.
  Form->Pages()->MovePage(Form->Pages()->Page(2), 4);
  EXPECT_EQ(pages.Page(4).Caption, "Notes");
  EXPECT_EQ(pages.ActiveIndex(), 4);
}

TEST_F(FormVelmoraTest, CtrlUpAndDownStepThroughTheClipHistoryWhereverTheFocusIs) {
  for (const char* text : {"one", "two", "three"})
    Fixture.Copy(text);
  Form->show();
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  // In the panel's editor Ctrl+Down would scroll; the window takes it first.
  Form->SheetHistory()->Frame()->EditText()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->Text(), "two");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);  // past the end: stays
  EXPECT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->Text(), "one");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->Text(), "two");
  EXPECT_EQ(Form->SheetHistory()->List()->selectionModel()->selectedRows().size(), 1);
}

TEST_F(FormVelmoraTest, DroppedCollectionFilesOpenAfterTheActivePage) {
  const std::string file = Fixture.Folder.PathOf("Dropped.vmc");
  testing::WriteCollectionFile(file, {"dropped"});
  // A text file among them: the whole drop is refused.
  EXPECT_FALSE(DropFiles(*Form, {file, Fixture.Folder.WriteFile("a.txt")}));
  EXPECT_EQ(Form->Pages()->PageCount(), 4);
  EXPECT_TRUE(DropFiles(*Form, {file}));
  ASSERT_EQ(Form->Pages()->PageCount(), 5);
  EXPECT_EQ(Form->Shell().Pages().Page(2).Caption, "Dropped");  // right after the ClipHistory page
}

TEST_F(FormVelmoraTest, TheClipHistoryPageLooksAsStored) {
  for (const char* text :
       {"hello world", "Dear Ann,\r\nthank you for the quick reply.", "https://example.org/"})
    Fixture.Copy(text);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  Form->SheetHistory()->List()->setFocus();
  QApplication::processEvents();
  const QImage actual = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
  velmora::test::ExpectMatchesReference(
      actual, QStringLiteral(VELMORA_SHELL_QT_REFERENCE_DIR "/cliphistory-page.png"),
      QStringLiteral("cliphistory-page-actual.png"));
}

}  // namespace
}  // namespace velmora::shell::qt
