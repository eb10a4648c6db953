// The detail panel of the ClipHistory page: label, kind and text of one clip. The clip frame of the tree
// pages derives from it and adds the abbreviation, the indent option and the before and after editors.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "editor/Undo.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QStackedWidget;

namespace velmora::model {
class TClip;
class TClipFile;
}  // namespace velmora::model

namespace velmora::editor::qt {
class TQvStringEditorControl;
}

namespace velmora::shell {
class TVelmoraPrefs;
}

namespace velmora::shell {
class TClipFilterResult;
}

namespace velmora::shell::qt {

class TSearchRow;

class TFrameClipHistory : public QWidget {
  Q_OBJECT

 public:
  explicit TFrameClipHistory(QWidget* parent = nullptr);
  ~TFrameClipHistory() override;

  // The collection whose clips the frame shows; not owned (the page keeps it).
  model::TClipFile* Collection() const { return FCollection; }
  void SetCollection(model::TClipFile* collection);
  model::TClip* CurrentClip() const { return FCurrentClip; }
  // The page's filter text (empty: no filter).
  const std::string& Filter() const { return FFilter; }
  void SetFilter(std::string filter) {
    FFilter = std::move(filter);
    FFilterFound.reset();
  }
  // The filter with what a filter pass found for it, which the next rebuild shows without testing the
  // clips again.
  void SetFilter(std::string filter, std::shared_ptr<const TClipFilterResult> found) {
    FFilter = std::move(filter);
    FFilterFound = std::move(found);
  }
  const std::shared_ptr<const TClipFilterResult>& FilterFound() const { return FFilterFound; }
  // The page's search box row.
  TSearchRow* SearchRow() const { return FSearchRow; }

  // Shows a clip, or no clip with Clip null.
  virtual void ShowClip(model::TClip* clip);
  // Wraps the editors at the window edge, or not at all.
  virtual void ApplyWordWrap(bool wrap);
  // The editor preferences (font, carets, colours, marks) on every editor of the panel, then its word wrap.
  // The panel keeps Prefs (not owned) to re-apply the font when an editor switches between text and hex,
  // and the carets when the insert mode changes.
  void ApplyPrefs(const TVelmoraPrefs& prefs);

  // What the status bar shows for the frame: the focused editor's line and column (0 when none has the
  // focus), and the size of the shown clip.
  int CaretLine() const;
  int CaretColumn() const;
  size_t ShownSize() const;

  editor::qt::TQvStringEditorControl* EditText() const { return FEditText; }
  QLineEdit* EditLabel() const { return FEditLabel; }
  QComboBox* ComboKind() const { return FComboKind; }
  editor::TUndo& Undo() { return FUndo; }

 signals:
  // The shown item's caption changed: the list entry or tree node follows.
  void labelChanged(const QString& caption);
  // The caret or the shown size changed: the status bar follows.
  void statusChanged();

 protected:
  // Adds a labelled row to the fields below the last one and above the text; the label's buddy is Field.
  void AddRow(QLabel* label, QWidget* field);
  // The place of the text editor, which a derived frame shares with other editors; and its label.
  QStackedWidget* TextCell() const { return FTextCell; }
  QLabel* LabelText() const { return FLabelText; }
  QLabel* LabelKind() const { return FLabelKind; }
  // Marks the shown clip changed and its collection modified.
  void ClipEdited();
  virtual void KindChosen(int index);
  virtual void LabelEdited(const QString& text);
  virtual editor::qt::TQvStringEditorControl* FocusedEditor() const;
  // Every editor of the panel.
  virtual std::vector<editor::qt::TQvStringEditorControl*> Editors() const { return {FEditText}; }
  // Shows the editor's bytes as hex or as text; its font follows the mode.
  void SetHexMode(editor::qt::TQvStringEditorControl& editor, bool hex);
  // Shows the fields, or the "nothing selected" text.
  void ShowFields(bool show);
  bool Updating() const { return FUpdating; }
  void SetCurrentClip(model::TClip* clip) { FCurrentClip = clip; }
  editor::qt::TQvStringEditorControl* NewEditor(const QString& hint);

  // Set while the frame fills its controls: their change handlers ignore the changes.
  class TUpdating {
   public:
    explicit TUpdating(TFrameClipHistory& frame) : FFrame(frame), FWas(frame.FUpdating) {
      frame.FUpdating = true;
    }
    ~TUpdating() { FFrame.FUpdating = FWas; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

   private:
    TFrameClipHistory& FFrame;
    bool FWas;
  };

 private:
  void TextEdited();

  const TVelmoraPrefs* FPrefs = nullptr;
  model::TClipFile* FCollection = nullptr;
  model::TClip* FCurrentClip = nullptr;
  std::string FFilter;
  std::shared_ptr<const TClipFilterResult> FFilterFound;
  bool FUpdating = false;
  editor::TUndo FUndo;

  QStackedLayout* FStack = nullptr;
  QGridLayout* FFields = nullptr;
  int FNextRow = 0;
  QStackedWidget* FTextCell = nullptr;
  QLabel* FLabelText = nullptr;
  QLabel* FLabelKind = nullptr;
  QLineEdit* FEditLabel = nullptr;
  QComboBox* FComboKind = nullptr;
  editor::qt::TQvStringEditorControl* FEditText = nullptr;
  QLabel* FLabelNone = nullptr;
  TSearchRow* FSearchRow = nullptr;
};

// The texts shown by the editors are UTF-8 bytes; the label and abbreviation edits are Qt strings.
QString FromUtf8(const std::string& text);
std::string ToUtf8(const QString& text);

}  // namespace velmora::shell::qt
