// A string editor control in a window of its own, with a fixed font, an undo manager and an in-memory
// clipboard, and helpers to drive it with synthetic key and mouse events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>

#include "editor/EditorClipboardExt.h"
#include "editor/QvEditorText.h"
#include "editor/Undo.h"
#include "editor/qt/QvStringEditorControl.h"
#include "exchange/ClipboardExt.h"
#include "platform/fake/FakeClipboard.h"

namespace velmora::editor::qt::test {

// The face every widget test measures with, so that positions are the same on every machine.
inline QFont TestFont(const char* family = "DejaVu Sans Mono", int pointSize = 10) {
  QFont font(family);
  font.setPointSize(pointSize);
  return font;
}

class EditorWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(Window.get());
    Control = new TQvStringEditorControl(Window.get());
    Control->SetClipboard(&EditorClipboard);
    Control->SetUndo(&Undo);
    Control->setFont(TestFont());
    Next = new QLineEdit(Window.get());
    layout->addWidget(Control);
    layout->addWidget(Next);
    Window->resize(400, 300);
    Window->show();
    Window->activateWindow();
    Control->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }

  TQvEditorText& Engine() { return *Control->TextEngine(); }
  std::string Text() { return Control->Text(); }
  int32_t Caret() { return Engine().GetCaretPos(); }
  // The selection as (low, high).
  std::pair<int32_t, int32_t> Selection() {
    const int32_t start = Engine().GetSelStart();
    const int32_t end = Engine().GetSelEnd();
    return {std::min(start, end), std::max(start, end)};
  }
  // The centre of the character at Position, in the viewport's coordinates.
  QPoint PointOf(int32_t position) {
    const TRect rect = Engine().RectOfPosition(position);
    return QPoint(rect.Left + 2, (rect.Top + rect.Bottom) / 2);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Control, key, modifiers);
  }
  void Type(const char* text) { QTest::keyClicks(Control, QString::fromUtf8(text)); }
  QWidget* Viewport() { return Control->viewport(); }

  platform::TFakeClipboard SystemClipboard;
  exchange::TClipboardExt ClipboardObject{SystemClipboard, 1};
  TEditorClipboardExt EditorClipboard{ClipboardObject};
  TUndo Undo;
  std::unique_ptr<QWidget> Window;
  TQvStringEditorControl* Control = nullptr;
  QLineEdit* Next = nullptr;
};

}  // namespace velmora::editor::qt::test
