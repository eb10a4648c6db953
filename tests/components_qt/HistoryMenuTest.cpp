// History menus on screen: the items of a list, choosing and clearing from the menu, the owner's own
// items, the list kept in the settings, the "Maintain History List" dialog, and the menu's look.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "WidgetPictures.h"
#include "components/qt/FormHistoryMenu.h"
#include "components/qt/HistoryMenu.h"
#include "platform/fake/MemoryHive.h"

namespace velmora::components::qt::test {
namespace {

using Texts = std::vector<std::string>;

// Turns separators into "-" so that a whole menu can be compared as one list of captions.
std::vector<std::string> Captions(const QMenu& menu) {
  std::vector<std::string> captions;
  for (const QAction* action : menu.actions())
    captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  return captions;
}

// Returns the first action whose text matches exactly, or null when none does.
QAction* ActionNamed(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

// The texts of the list's entries in list order, newest first.
Texts Entries(const THistoryList& list) {
  Texts texts;
  for (const THistoryEntry& entry : list.Entries())
    texts.push_back(entry.Text);
  return texts;
}

class HistoryMenuTest : public ::testing::Test {
 protected:
  // Each Add puts its path first, so the list reads new, Tom & Jerry, old.
  void SetUp() override {
    for (const char* path : {"/data/old.vmc", "/data/Tom & Jerry.vmc", "/data/new.vmc"})
      Files.Add(path);
  }
  TFileHistoryList Files;
  QMenu Menu;
};

TEST_F(HistoryMenuTest, ShowsTheEntriesAndTheCommands) {
  THistoryMenu history(Files, ReopenCollectionMenuTexts());
  history.AddMenu(&Menu);
  // Each entry is "&" plus its index and the path, with any ampersand in the path doubled so it is
  // not taken as an accelerator; after a separator come the three commands.
  EXPECT_EQ(Captions(Menu), (Texts{"&0 /data/new.vmc", "&1 /data/Tom && Jerry.vmc", "&2 /data/old.vmc", "-",
                                   "&Maintain List...", "Remove &Obsolete", "&Remove All"}));
  // The ampersand shows as itself, not as an accelerator.
  EXPECT_EQ(Menu.actions()[1]->iconText(), QStringLiteral("1 /data/Tom & Jerry.vmc"));
  EXPECT_EQ(Menu.actions()[0]->statusTip(), QStringLiteral("Reopen this Velmora Collection"));
  EXPECT_EQ(Menu.actions()[0]->toolTip(), QStringLiteral("/data/new.vmc"));

  int chosen = -1;
  history.OnHistory = [&](int index) { chosen = index; };
  // Triggering an entry reports its index in the list through OnHistory.
  Menu.actions()[2]->trigger();
  EXPECT_EQ(chosen, 2);
}

TEST_F(HistoryMenuTest, TheAcceleratorsChooseEntriesFromTheKeyboard) {
  THistoryMenu history(Files, ReopenCollectionMenuTexts());
  history.AddMenu(&Menu);
  int chosen = -1;
  history.OnHistory = [&](int index) { chosen = index; };
  Menu.popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
  // The key 2 matches the accelerator of entry 2, chooses it and closes the menu.
  QTest::keyClick(&Menu, Qt::Key_2);
  EXPECT_EQ(chosen, 2);
  EXPECT_FALSE(Menu.isVisible());
  // Arrow keys and Enter as well: Down twice from the top, past no separator.
  Menu.popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
  QTest::keyClick(&Menu, Qt::Key_Down);
  QTest::keyClick(&Menu, Qt::Key_Down);
  QTest::keyClick(&Menu, Qt::Key_Return);
  EXPECT_EQ(chosen, 1);
}

TEST_F(HistoryMenuTest, CommandsChangeTheListAndTheMenuFollows) {
  THistoryMenu history(Files, ReopenCollectionMenuTexts());
  history.AddMenu(&Menu);
  // SetFileExists replaces the existence check, so Remove Obsolete drops only old.vmc without
  // touching the disk.
  Files.SetFileExists([](const std::string& path) { return path != "/data/old.vmc"; });
  ActionNamed(Menu, QStringLiteral("Remove &Obsolete"))->trigger();
  EXPECT_EQ(Entries(Files), (Texts{"/data/new.vmc", "/data/Tom & Jerry.vmc"}));
  // Two entries, a separator and three commands make 6 actions.
  EXPECT_EQ(Menu.actions().size(), 6);

  ActionNamed(Menu, QStringLiteral("&Remove All"))->trigger();
  EXPECT_EQ(Files.Count(), 0);
  // Remove All leaves one disabled line in place of the entries and the commands.
  ASSERT_EQ(Menu.actions().size(), 1);
  EXPECT_EQ(Menu.actions()[0]->text(), QStringLiteral("No recently opened Velmora Collections"));
  EXPECT_FALSE(Menu.actions()[0]->isEnabled());

  // The menu follows later changes to the list without being added again.
  Files.Add("/data/again.vmc");
  EXPECT_EQ(Captions(Menu).front(), "&0 /data/again.vmc");
}

TEST_F(HistoryMenuTest, TheOwnersOwnItemsStayInFront) {
  QAction* own = Menu.addAction(QStringLiteral("&Open..."));
  THistoryMenu history(Files, THistoryMenuTexts{});
  // With empty texts no commands appear; with a count of 1, the owner's one action stays in front
  // of the entries and is the only action left once the list is cleared.
  history.SetMinMenuCount(1);
  history.AddMenu(&Menu);
  EXPECT_EQ(Captions(Menu),
            (Texts{"&Open...", "&0 /data/new.vmc", "&1 /data/Tom && Jerry.vmc", "&2 /data/old.vmc"}));
  Files.Clear();
  ASSERT_EQ(Menu.actions().size(), 1);
  EXPECT_EQ(Menu.actions()[0], own);
}

TEST_F(HistoryMenuTest, TheListIsKeptInTheSettings) {
  platform::TMemoryHive hive;
  const char* key = "Software\\Morvex\\Velmora\\HistoryClipOpen";
  ASSERT_TRUE(Files.SaveToHive(hive, key));
  TFileHistoryList reloaded;
  // The menu is attached before loading, so the captions checked below show that loading rebuilds
  // it: three entries, a separator and three commands make 7.
  reloaded.SetMaxSavedCount(100);
  THistoryMenu history(reloaded, ReopenCollectionMenuTexts());
  history.AddMenu(&Menu);
  reloaded.LoadFromHive(hive, key);
  EXPECT_EQ(Captions(Menu).front(), "&0 /data/new.vmc");
  EXPECT_EQ(Menu.actions().size(), 7);
}

// Runs Act on the maintain dialog that Maintain opens.
void MaintainWith(THistoryMenu& history, std::function<void(TFormHistoryMenu&)> act) {
  // Maintain shows a modal dialog and does not return until it closes, so Act is queued on a
  // zero-delay timer that runs inside the dialog's event loop and finds it as the active modal
  // widget; the 5-second timer closes the dialog if Act leaves it open, for example after a failed
  // assertion.
  QTimer::singleShot(0, [act] {
    auto* form = qobject_cast<TFormHistoryMenu*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QTimer::singleShot(5000, form, [form] { form->reject(); });
    act(*form);
  });
  history.Maintain(nullptr);
}

void SelectRows(TFormHistoryMenu& form, std::initializer_list<int> rows) {
  // Clears the selection first, so only the listed rows end up selected.
  form.List()->clearSelection();
  for (const int row : rows)
    form.List()->topLevelItem(row)->setSelected(true);
}

TEST_F(HistoryMenuTest, TheMaintainDialogMovesRowsAndOkKeepsTheOrder) {
  Files.Add("/data/fourth.vmc");
  Files.Add("/data/fifth.vmc");
  const Texts before = Entries(Files);  // fifth, fourth, new, Tom & Jerry, old
  THistoryMenu history(Files, ReopenCollectionMenuTexts());

  MaintainWith(history, [](TFormHistoryMenu& form) {
    // With nothing selected, Up is disabled.
    EXPECT_FALSE(form.BtnUp()->isEnabled());
    SelectRows(form, {1, 3});
    EXPECT_TRUE(form.BtnUp()->isEnabled());
    // Rows 1 and 3 (fourth and new) each move up by one, so fourth becomes the first row; Cancel
    // then leaves the list as it was.
    form.BtnUp()->click();
    EXPECT_EQ(form.List()->topLevelItem(0)->text(0), QStringLiteral("/data/fourth.vmc"));
    form.reject();
  });
  EXPECT_EQ(Entries(Files), before);

  MaintainWith(history, [](TFormHistoryMenu& form) {
    SelectRows(form, {1, 3});
    // Down moves Tom & Jerry to row 4 and fourth to row 2, giving fifth, new, fourth, old, Tom &
    // Jerry with rows 2 and 4 still selected; Delete leaves fifth, new and old, and OK stores that
    // order.
    form.BtnDown()->click();
    EXPECT_TRUE(form.List()->topLevelItem(4)->isSelected());
    QTest::keyClick(form.List(), Qt::Key_Delete);  // Delete removes the selected rows
    form.accept();
  });
  EXPECT_EQ(Entries(Files), (Texts{"/data/fifth.vmc", "/data/new.vmc", "/data/old.vmc"}));
}

TEST_F(HistoryMenuTest, TheMaintainDialogOpensTheChosenEntriesAndStaysOpen) {
  THistoryMenu history(Files, ReopenCollectionMenuTexts());
  Texts opened;
  MaintainWith(history, [&](TFormHistoryMenu& form) {
    SelectRows(form, {0, 2});
    // Open stays disabled until OnMaintainOpen has a handler.
    EXPECT_FALSE(form.BtnOpen()->isEnabled());  // no handler yet
    form.reject();
  });
  history.OnMaintainOpen = [&](const std::vector<THistoryEntry>& entries, QWidget*) {
    for (const THistoryEntry& entry : entries)
      opened.push_back(entry.Text);
  };
  MaintainWith(history, [&](TFormHistoryMenu& form) {
    SelectRows(form, {0, 2});
    ASSERT_TRUE(form.BtnOpen()->isEnabled());
    // Open hands over the selected entries in row order and leaves the dialog open.
    form.BtnOpen()->click();
    EXPECT_TRUE(form.isVisible());
    form.reject();
  });
  EXPECT_EQ(opened, (Texts{"/data/new.vmc", "/data/old.vmc"}));
}

TEST_F(HistoryMenuTest, LooksAsStored) {
  TAppearance appearance;
  Files.Add(std::string("/home/ann/Documents/Velmora/Collections/2026/December/Snippets.vmc"));
  THistoryMenu history(Files, ReopenCollectionMenuTexts());
  history.AddMenu(&Menu);
  // The test font and a size taken from the size hint keep the rendered picture the same from run
  // to run.
  Menu.setFont(TestFont());
  Menu.resize(Menu.sizeHint());
  ExpectLooksAsStored(Render(Menu), QStringLiteral("history-menu"));
}

}  // namespace
}  // namespace velmora::components::qt::test
