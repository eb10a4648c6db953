// The editor's progress display: a long wrapping conversion shows a dialog, and its Cancel button stops the
// conversion with the text as it was.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "EditorWidgetFixture.h"
#include "editor/qt/EditorProgressDisplay.h"

namespace velmora::editor::qt::test {
namespace {

using ProgressDisplayTest = EditorWidgetTest;

TEST_F(ProgressDisplayTest, ALongConversionShowsADialogWhoseCancelLeavesTheTextAsItWas) {
  TEditorProgressDisplay display(*Control);
  display.SetShowDelay(0);
  std::string text;
  while (text.size() < (2u << 20))
    text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt.\n";
  Control->SetText(text);

  // Runs at the first update that lets Qt process events, as a click on Cancel would.
  QString caption;
  QTimer::singleShot(0, Control, [&] {
    if (QProgressDialog* dialog = display.Dialog(); dialog && dialog->isVisible()) {
      caption = dialog->labelText();
      dialog->cancel();
    }
  });
  EXPECT_FALSE(Engine().Justify(100));
  EXPECT_EQ(caption, "Justifying text...");
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(display.Dialog(), nullptr);  // the job ended and took its dialog along
  // ... and gave the keyboard back.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Control->hasFocus(); }, 1000));
  EXPECT_EQ(Undo.UndoCount(), 0u);

  EXPECT_TRUE(Engine().Justify(100));  // a new job starts without the old cancel
  EXPECT_NE(Text(), text);
  EXPECT_EQ(Undo.UndoCount(), 1u);
}

TEST_F(ProgressDisplayTest, AJobShorterThanTheDelayNeverShowsItsDialogLater) {
  TEditorProgressDisplay display(*Control);
  display.SetShowDelay(50);
  Control->ProgressStart(1, 100, true);
  const QPointer<QProgressDialog> dialog = display.Dialog();
  ASSERT_NE(dialog, nullptr);
  Control->ProgressStop();
  // Events go on being processed inside a longer command, where the dialog cannot be deleted yet.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 200)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
}

}  // namespace
}  // namespace velmora::editor::qt::test
