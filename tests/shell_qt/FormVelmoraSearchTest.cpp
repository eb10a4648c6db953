// Search and filter in the main window: the search box row of each page, F3 through the commands, the
// filter applied once after typing pauses, the search text carried from page to page, and the search
// history kept in the settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include "FormFixture.h"
#include "commands/qt/DMVelmora.h"
#include "components/qt/HistoryComboBox.h"
#include "model/ClipFile.h"
#include "shell/ShellState.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SearchRow.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;

// Copies four texts, then offers helpers that type into a page's search box, run a command after
// refreshing the commands, and read back the ClipHistory page's current clip.
class FormVelmoraSearchTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    // The newest copy goes on top, so the list reads gamma, ALPHA two, beta, alpha one; two
    // entries match "alpha" only when case is ignored.
    for (const char* text : {"alpha one", "beta", "ALPHA two", "gamma"})
      Fixture.Copy(text);
    // Lets anything the copies queued be handled before a test reads the list.
    QApplication::processEvents();
  }

  TSearchRow& HistoryRow() const { return *Form->SheetHistory()->Frame()->SearchRow(); }
  // The user types Text into a search box, replacing what it held.
  static void Type(TSearchRow& row, const QString& text) {
    // Selecting all first makes the typed keys replace the old text instead of being appended to
    // it.
    row.ComboSearch()->lineEdit()->selectAll();
    QTest::keyClicks(row.ComboSearch()->lineEdit(), text);
  }
  // UpdateNow refreshes the actions' enabled states from the current page and search text, so Run
  // sees what a menu would show.
  commands::TRunResult Run(TActionId id) {
    Form->DM()->UpdateNow();
    return Form->DM()->Run(id);
  }
  // An empty string stands for no current clip, so a test can compare without checking for null.
  std::string Current() const {
    const model::TClip* clip = Form->SheetHistory()->Frame()->CurrentClip();
    return clip != nullptr ? clip->Text() : std::string();
  }
};

TEST_F(FormVelmoraSearchTest, SearchStepsThroughTheClipHistoryIgnoringCase) {
  ASSERT_EQ(HistoryRows(), QStringList({"gamma", "ALPHA two", "beta", "alpha one"}));
  EXPECT_NE(HistoryRow().findChild<QToolBar*>("SearchButtons"), nullptr);
  Form->DM()->UpdateNow();
  EXPECT_FALSE(Form->DM()->Action(TActionId::SearchForward)->isEnabled());  // nothing to search for yet
  Type(HistoryRow(), "alpha");
  // From the top row, gamma is passed over and ALPHA two at row 1 is the first match; the next
  // forward step lands on alpha one at row 3, skipping beta.
  EXPECT_EQ(Run(TActionId::SearchForward), commands::TRunResult::Ran);
  EXPECT_EQ(Current(), "ALPHA two");
  Run(TActionId::SearchForward);
  EXPECT_EQ(Current(), "alpha one");
  Run(TActionId::SearchForward);  // the last one: nothing further, nothing changes
  EXPECT_EQ(Current(), "alpha one");
  Run(TActionId::SearchBackward);
  EXPECT_EQ(Current(), "ALPHA two");
  // A found clip replaces the selection rather than adding to it.
  EXPECT_EQ(Form->SheetHistory()->List()->selectionModel()->selectedRows().size(), 1);
  // Four searches for the same text leave a single history entry.
  EXPECT_EQ(HistoryRow().ComboSearch()->History(), std::vector<std::string>{"alpha"});
}

TEST_F(FormVelmoraSearchTest, FilterShowsOnlyMatchingClipsOnceTypingPauses) {
  EXPECT_EQ(Run(TActionId::Filter), commands::TRunResult::Ran);
  EXPECT_TRUE(Form->DM()->Action(TActionId::Filter)->isChecked());
  EXPECT_EQ(HistoryRows().size(), 4);  // checked with an empty text: nothing is hidden
  Type(HistoryRow(), "alp");
  // The filter waits for typing to pause; QTRY polls the rows for up to 3000 ms until they match.
  EXPECT_EQ(HistoryRows().size(), 4);  // not before the pause
  // The matching rows keep the list's newest-first order.
  QTRY_COMPARE_WITH_TIMEOUT(HistoryRows(), QStringList({"ALPHA two", "alpha one"}), 3000);
  Type(HistoryRow(), "zzz");
  QTRY_COMPARE_WITH_TIMEOUT(HistoryRows().size(), 0, 3000);
  Run(TActionId::Filter);
  EXPECT_FALSE(Form->DM()->Action(TActionId::Filter)->isChecked());
  EXPECT_EQ(HistoryRows().size(), 4);
}

TEST_F(FormVelmoraSearchTest, AnotherPageTakesTheSearchTextAndTheFilter) {
  Type(HistoryRow(), "gam");
  Run(TActionId::Filter);
  ASSERT_EQ(HistoryRows(), QStringList({"gamma"}));
  Form->Shell().Pages().Activate(*Form->Shell().Pages().FindKind(TPageKind::AllCollections));
  QApplication::processEvents();
  TFrameTree* tree = nullptr;
  for (TFrameTree* each : Form->findChildren<TFrameTree*>()) {
    // The window holds several frame trees; the test picks the one whose collection is named All
    // Collections.
    if (each->Collection() != nullptr && each->Collection()->Name() == "All Collections")
      tree = each;
  }
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Frame()->SearchRow()->Text(), "gam");
  EXPECT_EQ(tree->Frame()->SearchRow()->ComboSearch()->History(), std::vector<std::string>{"gam"});
  // The carried filter is applied after the same pause on the new page, so it is polled too.
  QTRY_COMPARE_WITH_TIMEOUT(tree->Frame()->Filter(), std::string("gam"), 3000);
  EXPECT_TRUE(Form->DM()->Action(TActionId::Filter)->isChecked());
  // The Clipboard page has no search: the commands are off there.
  Form->Shell().Pages().Activate(*Form->Shell().Pages().FindKind(TPageKind::Clipboard));
  QApplication::processEvents();
  // Enabled states change only when the commands are refreshed, hence UpdateNow before reading
  // them.
  Form->DM()->UpdateNow();
  EXPECT_FALSE(Form->DM()->Action(TActionId::Filter)->isEnabled());
  EXPECT_FALSE(Form->DM()->Action(TActionId::SearchForward)->isEnabled());
}

TEST_F(FormVelmoraSearchTest, TheSearchTextAndHistoryAreKeptInTheSettings) {
  Type(HistoryRow(), "beta");
  Run(TActionId::SearchForward);
  Type(HistoryRow(), "gam");
  // Writes the search row's state to the settings under kStateKeyPath.
  Form->SaveWindowState();
  std::string history;
  std::string text;
  const auto key = Fixture.Context.Hive().OpenKey(kStateKeyPath);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ReadString("SearchHistory", history), platform::THiveStatus::Ok);
  // Only "beta" was searched; "gam" was typed but never run, so it is the search text and not a
  // history entry.
  EXPECT_EQ(history, "beta");
  key->ReadString("SearchText", text);
  EXPECT_EQ(text, "gam");

  // A second window on the same context reads the saved text and history back when it starts.
  TFormVelmora second(Fixture.Context, Tray, Fixture.Folder.PathOf("program") + "/");
  second.Start(false, {});
  QApplication::processEvents();
  TSearchRow& row = *second.SheetHistory()->Frame()->SearchRow();
  EXPECT_EQ(row.Text(), "gam");
  EXPECT_EQ(row.ComboSearch()->History(), std::vector<std::string>{"beta"});
}

}  // namespace
}  // namespace velmora::shell::qt
