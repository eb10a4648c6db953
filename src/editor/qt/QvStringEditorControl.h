// The editor control of every multi-line text field: a text engine, or the hex engine for binary data, over a
// string of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "editor/QvEditorDataString.h"
#include "editor/qt/QvCustomEditorControl.h"

namespace velmora::editor::qt {

class TQvStringEditorControl : public TQvCustomEditorControl {
  Q_OBJECT

 public:
  explicit TQvStringEditorControl(QWidget* parent = nullptr);
  ~TQvStringEditorControl() override;

  TQvEditorDataString& StringData() { return *FData; }
  // The whole text; replacing it clears Modified (see TQvEditorDataString::SetText).
  std::string Text() const { return FData->Text(); }
  void SetText(std::string_view text) { FData->SetText(text); }
  bool Modified() const { return FData->Modified(); }
  void SetModified(bool modified) { FData->SetModified(modified); }

 protected:
  std::unique_ptr<TQvEditorText> CreateTextEngine() override;
  std::unique_ptr<TQvViewableEditor> CreateHexEngine() override;

 private:
  std::unique_ptr<TQvEditorDataString> FData;
};

}  // namespace velmora::editor::qt
