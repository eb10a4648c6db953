// Wiring the wrapping conversions of the text engine to function keys of the editor demo.
#include "WrappingKeys.h"

#include <QInputDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <exception>
#include <functional>

#include "editor/QvEditorText.h"
#include "editor/qt/QvStringEditorControl.h"

namespace velmora::tools {

namespace {

using editor::TQvEditorText;
using editor::TRewriteExtent;

// Used both as the width for F7 and as the value the line-length dialog starts with.
constexpr int kJustifyColumns = 72;

void AddKey(QWidget& window, editor::qt::TQvStringEditorControl& control, const QKeySequence& key,
            std::function<void(TQvEditorText&)> run) {
  auto* shortcut = new QShortcut(key, &window);
  // The engine is looked up at each press; when the control has none, the key does nothing. Any
  // exception from run is shown as a warning instead of escaping the Qt slot.
  QObject::connect(shortcut, &QShortcut::activated, &control, [&window, &control, run] {
    TQvEditorText* engine = control.TextEngine();
    if (!engine)
      return;
    try {
      run(*engine);
    } catch (const std::exception& error) {
      QMessageBox::warning(&window, QStringLiteral("Velmora editor demo"), QString::fromUtf8(error.what()));
    }
  });
}

// Asks for the maximum line length as the Limit Line Length dialog does; false when cancelled.
bool AskLineLength(QWidget& window, int& length) {
  bool ok = false;
  // Accepts 10 to 999 in steps of 1. Cancelling leaves ok false.
  length = QInputDialog::getInt(&window, QStringLiteral("Limit Line Length"),
                                QStringLiteral("&Maximum number of characters per line:"), kJustifyColumns,
                                10, 999, 1, &ok);
  return ok;
}

}  // namespace

void AddWrappingKeys(QWidget& window, editor::qt::TQvStringEditorControl& control) {
  // Registers the plain keys F4 and F5 when justify is false, and the Shift+F4 and Shift+F5
  // variants when it is true.
  for (const bool justify : {false, true}) {
    const QKeyCombination shift = justify ? Qt::SHIFT | Qt::Key_F4 : QKeyCombination(Qt::Key_F4);
    AddKey(window, control, QKeySequence(shift),
           [justify](TQvEditorText& engine) { engine.WrapToLineBreaks(justify, TRewriteExtent::Selection); });
    const QKeyCombination limit = justify ? Qt::SHIFT | Qt::Key_F5 : QKeyCombination(Qt::Key_F5);
    AddKey(window, control, QKeySequence(limit), [&window, justify](TQvEditorText& engine) {
      int length = 0;
      // A cancelled dialog returns before the text is touched.
      if (!AskLineLength(window, length))
        return;
      engine.LimitLineLength(length, justify, TRewriteExtent::Selection);
    });
  }
  AddKey(window, control, QKeySequence(Qt::Key_F6),
         [](TQvEditorText& engine) { engine.LineBreaksToWrap(TRewriteExtent::Selection); });
  AddKey(window, control, QKeySequence(Qt::Key_F7),
         [](TQvEditorText& engine) { engine.Justify(kJustifyColumns, TRewriteExtent::Selection); });
}

}  // namespace velmora::tools
