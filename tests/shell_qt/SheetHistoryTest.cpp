// The ClipHistory sheet: captures arrive as rows without disturbing the clip being edited; trimming the
// shown clip shows its neighbour.
#include "shell/qt/SheetHistory.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QTest>

#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClipHistory.h"

namespace velmora::shell::qt {
namespace {

using model::TClip;

TClip* Capture(model::TClipFile& history, const std::string& text) {
  return TClip::LinkAfter(std::make_unique<TClip>(model::kPlainText, text), nullptr, &history);
}

TEST(SheetHistoryTest, CaptureKeepsTheClipBeingEdited) {
  model::TClipFile history;
  TSheetHistory sheet;
  sheet.resize(700, 400);
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  sheet.SetCollection(&history);
  EXPECT_EQ(sheet.Frame()->CurrentClip(), nullptr);

  // The first capture into an empty list is shown.
  TClip* first = Capture(history, "first");
  sheet.ClipLinked(*first);
  EXPECT_EQ(sheet.Frame()->CurrentClip(), first);

  // The user types in the shown clip; a capture arrives meanwhile.
  sheet.Frame()->EditText()->setFocus();
  QTest::keyClicks(sheet.Frame()->EditText(), "my ");
  TClip* second = Capture(history, "second");
  sheet.ClipLinked(*second);
  EXPECT_EQ(sheet.Model()->rowCount(), 2);
  EXPECT_EQ(sheet.Model()->index(0, 0).data().toString(), "second");
  EXPECT_EQ(sheet.Frame()->CurrentClip(), first);
  EXPECT_TRUE(sheet.Frame()->EditText()->hasFocus());
  QTest::keyClicks(sheet.Frame()->EditText(), "edit ");
  EXPECT_EQ(first->Text(), "my edit first");
  EXPECT_EQ(sheet.Model()->index(1, 0).data().toString(), "my edit first");
}

TEST(SheetHistoryTest, TrimmingTheShownClipShowsItsNeighbour) {
  model::TClipFile history;
  TClip* oldest = Capture(history, "oldest");
  Capture(history, "middle");
  Capture(history, "newest");
  TSheetHistory sheet;
  sheet.show();
  sheet.SetCollection(&history);
  sheet.List()->setCurrentIndex(sheet.Model()->IndexOf(oldest));
  EXPECT_EQ(sheet.Frame()->CurrentClip(), oldest);

  sheet.ClipRemoving(*oldest);
  oldest->Delete();
  EXPECT_EQ(sheet.Model()->rowCount(), 2);
  ASSERT_NE(sheet.Frame()->CurrentClip(), nullptr);
  EXPECT_EQ(sheet.Frame()->CurrentClip()->Text(), "middle");
}

TEST(SheetHistoryTest, CapturesAreShownUnlessTheUserIsEditingAndTrimmedRowsGo) {
  model::TClipFile history;
  TClip* oldest = Capture(history, "oldest");
  Capture(history, "newest");
  TSheetHistory sheet;
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  sheet.SetCollection(&history);
  sheet.List()->setFocus();
  sheet.List()->setCurrentIndex(sheet.Model()->IndexOf(oldest));

  // Captured while the list has the focus: the new clip is shown, selected alone.
  TClip* captured = Capture(history, "captured");
  sheet.ClipCaptured(*captured);
  EXPECT_EQ(sheet.Frame()->CurrentClip(), captured);
  EXPECT_EQ(sheet.List()->selectionModel()->selectedRows().size(), 1);

  // The shown clip is trimmed (already freed, as a capture does it): the last entry is shown.
  sheet.List()->setCurrentIndex(sheet.Model()->IndexOf(oldest));
  const uint32_t id = oldest->ID();
  oldest->Delete();
  sheet.ClipsTrimmed({id});
  EXPECT_EQ(sheet.Model()->rowCount(), 2);
  ASSERT_NE(sheet.Frame()->CurrentClip(), nullptr);
  EXPECT_EQ(sheet.Frame()->CurrentClip()->Text(), "newest");
}

TEST(SheetHistoryTest, RebuildKeepsTheShownClipAndFilters) {
  model::TClipFile history;
  Capture(history, "apple");
  TClip* banana = Capture(history, "banana");
  Capture(history, "cherry");
  TSheetHistory sheet;
  sheet.show();
  sheet.SetCollection(&history);
  sheet.List()->setCurrentIndex(sheet.Model()->IndexOf(banana));
  sheet.Frame()->SetFilter("an");
  sheet.RebuildHistoryList();
  EXPECT_EQ(sheet.Model()->rowCount(), 1);
  EXPECT_EQ(sheet.Frame()->CurrentClip(), banana);
  EXPECT_TRUE(sheet.List()->selectionModel()->isSelected(sheet.Model()->IndexOf(banana)));
}

}  // namespace
}  // namespace velmora::shell::qt
