// A rendered editor compared with a stored picture: word wrap, visible spaces, tabs and paragraph marks,
// a selection and the caret.
#include <QImage>

#include "EditorWidgetFixture.h"
#include "ReferencePicture.h"
#include "editor/QvCaretShapes.h"

namespace velmora::editor::qt::test {
namespace {

// The folder comes from a build-time macro. With VELMORA_UPDATE_REFERENCE set, LooksAsStored
// writes this file instead of comparing against it.
const QString kReference = QStringLiteral(VELMORA_EDITOR_QT_REFERENCE_DIR "/wrapped-marks-selection.png");

using ScreenshotTest = EditorWidgetTest;

TEST_F(ScreenshotTest, WrappedTextWithMarksSelectionAndCaretLooksAsStored) {
  Window->resize(300, 220);
  Control->setFont(TestFont("DejaVu Sans", 10));
  Control->SetColor(Qt::white);
  Control->SetFontColor(Qt::black);
  Control->SetSelectionColors(QColor(0, 120, 215), Qt::white);
  auto caret = std::make_unique<TQvCaretBar>();
  caret->SetColor(TColor{0x000000});
  Control->SetCaret(std::move(caret));
  Control->SetWordWrap(-1);
  Control->SetShowSpaces(true);
  Control->SetShowParaMarkers(true);
  Control->SetText(
      "Velmora keeps what you copy.\r\n"
      "\tClips live in folders, and a long paragraph wraps at the window edge without a break.\r\n"
      "\r\n"
      "Last line");
  // The selection starts just after "Velmora keeps" and runs past the first CR LF into the
  // tab-indented paragraph. The picture therefore shows a selection crossing a paragraph mark.
  Control->SetSelectionRange(13, 40);
  Engine().SetCaretPos(60);
  // Pending events run first, so the layout and the caret are up to date before the caret is
  // checked and the viewport is grabbed.
  QApplication::processEvents();
  // An inactive caret would be missing from the grabbed picture, so the comparison would not test
  // it.
  ASSERT_TRUE(Control->Caret()->Active());

  EXPECT_TRUE(
      LooksAsStored(Control->viewport()->grab().toImage(), kReference, "editor-screenshot-actual.png"));
}

}  // namespace
}  // namespace velmora::editor::qt::test
