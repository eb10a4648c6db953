// The string editor control: its data and its engines.
#include "editor/qt/QvStringEditorControl.h"

#include "editor/QvEditorHex.h"
#include "editor/QvEditorSyntax.h"

namespace velmora::editor::qt {

TQvStringEditorControl::TQvStringEditorControl(QWidget* parent)
    : TQvCustomEditorControl(parent), FData(std::make_unique<TQvEditorDataString>()) {
  InstallEngine(CreateTextEngine(), FData.get());
}

TQvStringEditorControl::~TQvStringEditorControl() {
  // The engine goes before the data it edits.
  DestroyEngine();
}

std::unique_ptr<TQvEditorText> TQvStringEditorControl::CreateTextEngine() {
  return std::make_unique<TQvEditorSyntax>(this, &Measurer(), &Canvas(), Clipboard());
}

std::unique_ptr<TQvViewableEditor> TQvStringEditorControl::CreateHexEngine() {
  return std::make_unique<TQvEditorHex>(this, &Measurer(), &Canvas(), Clipboard());
}

}  // namespace velmora::editor::qt
