// The clip panel of the tree pages: the ClipHistory panel plus the VelType abbreviation, the Indent option
// and the before and after editors of a before-and-after clip; it can show a folder's name instead.
#pragma once

#include "shell/qt/FrameClipHistory.h"

class QCheckBox;

namespace velmora::model {
class TClipFolder;
}

namespace velmora::shell::qt {

class TFrameClip : public TFrameClipHistory {
  Q_OBJECT

 public:
  explicit TFrameClip(QWidget* parent = nullptr);

  model::TClipFolder* CurrentFolder() const { return FCurrentFolder; }
  void ShowClip(model::TClip* clip) override;
  void ShowFolder(model::TClipFolder* folder);
  void ApplyWordWrap(bool wrap) override;

  QLineEdit* EditVelType() const { return FEditVelType; }
  QCheckBox* CheckIndent() const { return FCheckIndent; }
  editor::qt::TQvStringEditorControl* EditBefore() const { return FEditBefore; }
  editor::qt::TQvStringEditorControl* EditAfter() const { return FEditAfter; }

 protected:
  void KindChosen(int index) override;
  void LabelEdited(const QString& text) override;
  editor::qt::TQvStringEditorControl* FocusedEditor() const override;
  std::vector<editor::qt::TQvStringEditorControl*> Editors() const override;

 private:
  // Shows the editors of a kind: the text editor, or the before and after editors.
  void ShowEditorsFor(int kind);
  void ShowClipRows(bool show);
  void BeforeAfterEdited();
  void IndentToggled(bool checked);
  void SyncOverwrite(editor::qt::TQvStringEditorControl* source);

  model::TClipFolder* FCurrentFolder = nullptr;
  bool FModeSyncing = false;
  QLabel* FLabelVelType = nullptr;
  QLineEdit* FEditVelType = nullptr;
  QCheckBox* FCheckIndent = nullptr;
  QWidget* FBeforeAfter = nullptr;
  editor::qt::TQvStringEditorControl* FEditBefore = nullptr;
  editor::qt::TQvStringEditorControl* FEditAfter = nullptr;
};

}  // namespace velmora::shell::qt
