// The history combo box on screen: what it keeps, how a used text moves, the keyboard, and its look.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>

#include "WidgetPictures.h"
#include "components/qt/HistoryComboBox.h"

namespace velmora::components::qt::test {
namespace {

using Items = std::vector<std::string>;

// Ten additions leave only the eight newest, with the newest first, so "search 1" and "search 2"
// drop out and the shown item is the newest.
TEST(HistoryComboBox, KeepsTheLastEightTextsNewestFirst) {
  THistoryComboBox combo;
  for (int i = 1; i <= 10; ++i) {
    combo.SetText("search " + std::to_string(i));
    combo.AddToHistory();
  }
  EXPECT_EQ(combo.count(), 8);
  EXPECT_EQ(combo.History().front(), "search 10");
  EXPECT_EQ(combo.History().back(), "search 3");
  EXPECT_EQ(combo.currentIndex(), 0);

  // A text already third moves to the top in the spelling typed now.
  combo.SetText("SEARCH 8");
  // Matching ignores case: "SEARCH 8" replaces "search 8" instead of adding to the list, so the
  // count stays 8 and nothing else drops out.
  combo.AddToHistory();
  EXPECT_EQ(combo.History(), (Items{"SEARCH 8", "search 10", "search 9", "search 7", "search 6", "search 5",
                                    "search 4", "search 3"}));
  EXPECT_EQ(combo.Text(), "SEARCH 8");
  combo.SetText("");
  // An empty text is not added, and the list is left as it was.
  combo.AddToHistory();
  EXPECT_EQ(combo.count(), 8);
}

TEST(HistoryComboBox, TypingAndTheKeyboardPickFromTheHistory) {
  TAppearance appearance;
  QWidget window;
  auto* combo = new THistoryComboBox(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The test wires Return in the edit field to AddToHistory, so each word typed and confirmed is
  // added.
  QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, combo, &THistoryComboBox::AddToHistory);
  combo->setFocus();
  QTest::keyClicks(combo->lineEdit(), QStringLiteral("first"));
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  // Clearing first keeps the second word from being typed after the first.
  combo->lineEdit()->clear();
  QTest::keyClicks(combo->lineEdit(), QStringLiteral("second"));
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(combo->History(), (Items{"second", "first"}));
  // Down on the combo moves from the newest item to the next older one and puts its text in the
  // edit field.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->Text(), "first");
}

TEST(HistoryComboBox, LooksAsStored) {
  TAppearance appearance;
  QWidget window;
  auto* combo = new THistoryComboBox(&window);
  // A fixed geometry and window size keep the rendered picture the same from run to run.
  combo->setGeometry(4, 4, 240, combo->sizeHint().height());
  window.resize(248, combo->sizeHint().height() + 8);
  for (const char* text : {"clipboard", "Velmora"}) {
    combo->SetText(text);
    combo->AddToHistory();
  }
  ExpectLooksAsStored(Render(window), QStringLiteral("history-combo"));
}

}  // namespace
}  // namespace velmora::components::qt::test
