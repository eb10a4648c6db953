// The long jobs of the text engine that report progress to the view, and what the view calls them.
#pragma once

#include <string>

namespace velmora::editor {

// The ids the engine passes to TProgressSink::ProgressStart.
enum TEditorProgressJob : int {
  kJobWrapLines = 1,            // laying out the display lines of a large text with word wrap
  kJobWrapToLineBreaks = 3001,  // WrapToLineBreaks
  kJobJustify = 3002,           // Justify
  kJobLineBreaksToWrap = 3003,  // LineBreaksToWrap
};

// The text a progress display shows for job Id; a general one for an id it does not know.
std::string ProgressJobCaption(int id);

}  // namespace velmora::editor
