/*
 * Supplies the captions and descriptions of the undo groups for the conversions and for inserting
 * files. TUndoConvert looks up fixed strings in a table indexed by the conversion's enumerator
 * value and fills the description's "%s" with an excerpt that the editor's helper has shortened.
 * TUndoTextOpen works out the names without their folders once, at construction, so building its
 * description only joins them.
 */
#include "commands/TextConvertUndo.h"

#include <array>

#include "editor/UndoText.h"

namespace velmora::commands {

namespace {

struct TConvertNames {
  std::string_view Caption;
  std::string_view Description;  // "%s" takes the excerpt
};

// The rows must follow the order of TTextConversion, since NamesOf indexes by the enumerator's
// value: UpperCase, 0, takes the first row and Trim, 6, the last. The Trim row has no "%s", as it
// always covers the whole clip.
constexpr std::array<TConvertNames, 7> kConvertNames{{
    {"upper case conversion", "convert selection \"%s\" to upper case"},
    {"lower case conversion", "convert selection \"%s\" to lower case"},
    {"initial caps conversion", "convert selection \"%s\" to initial caps"},
    {"case inversion", "inverting the case of selection \"%s\""},
    {"remove quote characters", "removing quote characters from selection \"%s\""},
    {"trim paragraphs", "trimming paragraphs in selection \"%s\""},
    {"trim clip", "trimming the clip"},
}};

const TConvertNames& NamesOf(TTextConversion conversion) {
  return kConvertNames[static_cast<size_t>(conversion)];
}

std::string WithoutFolder(const std::string& path) {
  // Only "/" counts as a separator: "/home/u/a.txt" gives "a.txt", and a name without a slash is
  // kept whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ConvertText passes the selected text before conversion, so the description quotes the text as it
// was.
void TUndoConvert::SetExcerpt(std::string_view text) {
  FExcerpt = editor::ShortenUndoText(text);
}

std::string TUndoConvert::GetCaption() const {
  return std::string(NamesOf(FConversion).Caption);
}

std::string TUndoConvert::GetDescription() const {
  return editor::Format(NamesOf(FConversion).Description, FExcerpt);
}

TUndoTextOpen::TUndoTextOpen(editor::TQvViewableEditor& editor, const std::vector<std::string>& fileNames)
    : TQvEditorUndoItemGroup(editor), FSeveralFiles(fileNames.size() > 1) {
  if (fileNames.empty())
    return;
  FLastFileName = WithoutFolder(fileNames.back());
  // The loop stops before the last name, which is kept apart: "a.txt", "b.txt", "c.txt" give
  // "a.txt, b.txt" and "c.txt".
  for (size_t index = 0; index + 1 < fileNames.size(); ++index) {
    if (index > 0)
      FOtherFileNames += ", ";
    FOtherFileNames += WithoutFolder(fileNames[index]);
  }
}

std::string TUndoTextOpen::GetCaption() const {
  return "insert file";
}

std::string TUndoTextOpen::GetDescription() const {
  // "a.txt and b.txt", "a.txt, b.txt and c.txt": the names are listed as a sentence would list them.
  if (!FSeveralFiles)
    return "inserting file " + FLastFileName;
  return "inserting files " + FOtherFileNames + " and " + FLastFileName;
}

}  // namespace velmora::commands
