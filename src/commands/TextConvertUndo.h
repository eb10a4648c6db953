// The undo steps of the case and reformatting commands, and of inserting text files into a clip. Each is
// a group of the editor's own items (the replaced text, the selection) that undoes and redoes as one step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/QvEditorUndoItem.h"

namespace velmora::commands {

// The conversions a text command makes on the selection or the whole text.
enum class TTextConversion : uint8_t {
  UpperCase,
  LowerCase,
  InitialCaps,
  InvertCase,
  RemoveQuotes,
  TrimParagraphs,
  Trim,
};

// One conversion; the description quotes the start of the converted text (Excerpt), except for Trim,
// which always works on the whole clip.
class TUndoConvert : public editor::TQvEditorUndoItemGroup {
 public:
  TUndoConvert(editor::TQvViewableEditor& editor, TTextConversion conversion)
      : TQvEditorUndoItemGroup(editor), FConversion(conversion) {}

  TTextConversion Conversion() const { return FConversion; }
  const std::string& Excerpt() const { return FExcerpt; }
  // Keeps the shortened form of Text for the description.
  void SetExcerpt(std::string_view text);

  std::string GetCaption() const override;
  std::string GetDescription() const override;

 private:
  TTextConversion FConversion;
  std::string FExcerpt;
};

// Inserting one or more text files. FileNames are the names as chosen, in their sorted order; only the
// names without their folders are shown.
class TUndoTextOpen : public editor::TQvEditorUndoItemGroup {
 public:
  TUndoTextOpen(editor::TQvViewableEditor& editor, const std::vector<std::string>& fileNames);

  bool SeveralFiles() const { return FSeveralFiles; }
  const std::string& LastFileName() const { return FLastFileName; }
  // The names before the last one, joined by ", ".
  const std::string& OtherFileNames() const { return FOtherFileNames; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;

 private:
  bool FSeveralFiles = false;
  std::string FLastFileName;
  std::string FOtherFileNames;
};

}  // namespace velmora::commands
