// The undo items of block indent and outdent: the paragraphs of a selection shifted right or left.
#pragma once

#include <cstdint>
#include <string>

#include "editor/QvEditorUndoItem.h"

namespace velmora::editor {

class TQvEditorText;

// Prefix was inserted at the start of every paragraph of the selection Start..EndBefore, which became
// Start..EndAfter. Amount is the columns added and UseTabs whether tabs were used. Undo removes exactly the
// prefix again, so the text is restored byte for byte whatever the indent and tab settings are by then.
// Never merges.
class TQvEditorUndoIndentSelection : public TQvEditorTextUndoItem {
 public:
  TQvEditorUndoIndentSelection(TQvEditorText& editor, int amount, bool useTabs, std::string prefix,
                               int32_t start, int32_t endBefore, int32_t endAfter);

  int Amount() const { return FAmount; }
  bool UseTabs() const { return FUseTabs; }
  const std::string& Prefix() const { return FPrefix; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  void Redo() override;
  void Undo() override;

 private:
  int FAmount;
  bool FUseTabs;
  std::string FPrefix;
  int32_t FStart;
  int32_t FEndBefore;
  int32_t FEndAfter;
};

// The paragraphs of the selection Start.. (OldText) were outdented by Amount columns with tab stops every
// TabWidth columns and now end at EndAfter. Redo outdents with that tab width, whatever it is by then, so
// that it ends at EndAfter again; undo puts OldText back. Never merges.
class TQvEditorUndoOutdentSelection : public TQvEditorTextUndoItem {
 public:
  TQvEditorUndoOutdentSelection(TQvEditorText& editor, int amount, int tabWidth, std::string oldText,
                                int32_t start, int32_t endAfter);

  int Amount() const { return FAmount; }
  int TabWidth() const { return FTabWidth; }
  const std::string& OldText() const { return FOldText; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  void Redo() override;
  void Undo() override;

 private:
  // Replaces Start..End with Text and selects it.
  void Replace(int32_t end, const std::string& text) const;

  int FAmount;
  int FTabWidth;
  std::string FOldText;
  int32_t FStart;
  int32_t FEndAfter;
};

}  // namespace velmora::editor
