// The editor control as a hex editor: switching shows the same bytes in the other engine, keys reach the
// hex engine, and the rendered view compared with a stored picture. Set VELMORA_UPDATE_REFERENCE=1 to store
// a new picture after a deliberate change of the look, and look at it before committing it.
#include <QImage>
#include <QInputMethodEvent>

#include "../support/PictureCompare.h"
#include "EditorWidgetFixture.h"
#include "editor/HexLayout.h"
#include "editor/QvCaretShapes.h"
#include "editor/QvEditorHex.h"

namespace velmora::editor::qt::test {
namespace {

const QString kReference = QStringLiteral(VELMORA_EDITOR_QT_REFERENCE_DIR "/hex-view.png");

using HexViewTest = EditorWidgetTest;

TQvEditorHex* HexEngine(TQvStringEditorControl& control) {
  return dynamic_cast<TQvEditorHex*>(control.Engine());
}

TEST_F(HexViewTest, SwitchingShowsTheSameBytesAndKeysEditThemInEitherPane) {
  const std::string bytes("AB\0\xFF\r\n", 6);
  Control->SetText(bytes);
  Control->SetHexEditor(true);
  ASSERT_TRUE(Control->HexEditor());
  TQvEditorHex* engine = HexEngine(*Control);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(Control->Text(), bytes);
  EXPECT_EQ(engine->GetCaretPos(), 0);
  Type("4");
  Type("3");
  EXPECT_EQ(Text(), "C" + bytes);
  Key(Qt::Key_Tab);  // to the characters
  EXPECT_FALSE(engine->InHexPane());
  Type("z");
  EXPECT_EQ(Text(), "Cz" + bytes);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "C" + bytes);
  // An input method's commit is typed as keys are: a digit in the hex pane.
  Key(Qt::Key_Tab);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("7"));
  QApplication::sendEvent(Control, &commit);
  EXPECT_EQ(Text(), "C\x70" + bytes);  // a new byte, its first digit typed
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "C" + bytes);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(engine->GetCaretPos(), 7);
  // Back to text: the same bytes, the caret where it was.
  Control->SetHexEditor(false);
  ASSERT_NE(Control->TextEngine(), nullptr);
  EXPECT_EQ(Text(), "C" + bytes);
  EXPECT_EQ(Control->TextEngine()->GetCaretPos(), 7);
}

TEST_F(HexViewTest, TheBytesPerLineFollowTheFontAndTheWidth) {
  Window->resize(680, 170);
  Control->setFont(TestFont("DejaVu Sans Mono", 10));
  Control->SetText(std::string(100, 'x'));
  Control->SetHexEditor(true);
  TQvEditorHex* engine = HexEngine(*Control);
  ASSERT_NE(engine, nullptr);
  const auto columns = [&] { return Control->TextArea().Width() / Control->Measurer().TextWidth("0"); };
  EXPECT_EQ(engine->BytesPerLine(), hex::BytesPerLineForColumns(columns()));
  Control->setFont(TestFont("DejaVu Sans Mono", 6));
  EXPECT_EQ(engine->BytesPerLine(), hex::BytesPerLineForColumns(columns()));
  EXPECT_GT(engine->BytesPerLine(), 16);
  Window->resize(400, 170);
  QApplication::processEvents();
  EXPECT_EQ(engine->BytesPerLine(), hex::BytesPerLineForColumns(columns()));
}

TEST_F(HexViewTest, HexViewWithSelectionAndCaretLooksAsStored) {
  Window->resize(680, 170);
  Control->setFont(TestFont("DejaVu Sans Mono", 10));
  Control->SetColor(Qt::white);
  Control->SetFontColor(Qt::black);
  Control->SetSelectionColors(QColor(0, 120, 215), Qt::white);
  Control->SetFocusRectColor(QColor(200, 0, 0));
  auto caret = std::make_unique<TQvCaretBar>();
  caret->SetColor(TColor{0x000000});
  Control->SetCaret(std::move(caret));
  std::string bytes = "Velmora keeps what you copy.\r\n";
  for (int byte = 0; byte < 40; ++byte)
    bytes += static_cast<char>(byte * 7);
  Control->SetText(bytes);
  Control->SetHexEditor(true);
  TQvEditorHex* engine = HexEngine(*Control);
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->BytesPerLine(), 16);
  engine->SetSelection(5, 21, false);
  engine->RestoreCaretState({35, true, true, 5, 21});
  QApplication::processEvents();

  const QImage actual = Control->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  velmora::test::ExpectMatchesReference(actual, kReference, QStringLiteral("hex-view-actual.png"));
}

}  // namespace
}  // namespace velmora::editor::qt::test
