// The undo groups of the text engine's compound commands: paste, swap, duplicating and moving text, and
// drag and drop. Each stays open while its command runs and so takes in every item the command records.
#pragma once

#include <memory>
#include <string>

#include "editor/QvEditorUndoItem.h"

namespace velmora::editor {

// Pasting; Text is the text of the last typing item it took in, shortened for the description.
class TQvEditorUndoPaste : public TQvEditorUndoItemGroup {
 public:
  using TQvEditorUndoItemGroup::TQvEditorUndoItemGroup;

  const std::string& Text() const { return FText; }
  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;

 private:
  std::string FText;
};

// Pasting that trades places with what was cut to the clipboard first.
class TQvEditorUndoPasteSwap : public TQvEditorUndoPaste {
 public:
  using TQvEditorUndoPaste::TQvEditorUndoPaste;
  std::string GetCaption() const override;
  std::string GetDescription() const override;
};

class TQvEditorUndoDuplicateLine : public TQvEditorUndoItemGroup {
 public:
  // Text is shortened for the description now.
  TQvEditorUndoDuplicateLine(TQvViewableEditor& editor, std::string_view text);
  const std::string& Text() const { return FText; }
  std::string GetCaption() const override;
  std::string GetDescription() const override;

 private:
  std::string FText;
};

// A drag and drop inside one view; the view sets the dropped text when the drop ends.
class TQvEditorUndoDragDrop : public TQvEditorUndoItemGroup {
 public:
  using TQvEditorUndoItemGroup::TQvEditorUndoItemGroup;
  const std::string& Text() const { return FText; }
  // Shortens Text for the description.
  void SetText(std::string_view text);
  std::string GetCaption() const override;
  std::string GetDescription() const override;

 private:
  std::string FText;
};

class TQvEditorUndoDuplicateSelection : public TQvEditorUndoItemGroup {
 public:
  using TQvEditorUndoItemGroup::TQvEditorUndoItemGroup;
  std::string GetCaption() const override;
  std::string GetDescription() const override;
};

class TQvEditorUndoMoveSelection : public TQvEditorUndoItemGroup {
 public:
  using TQvEditorUndoItemGroup::TQvEditorUndoItemGroup;
  std::string GetCaption() const override;
  std::string GetDescription() const override;
};

}  // namespace velmora::editor
