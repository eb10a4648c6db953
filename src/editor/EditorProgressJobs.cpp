// What a progress display calls the engine's long jobs.
#include "editor/EditorProgressJobs.h"

namespace velmora::editor {

std::string ProgressJobCaption(int id) {
  switch (id) {
    case kJobWrapLines:
      return "Wrapping lines...";
    case kJobWrapToLineBreaks:
      return "Inserting line breaks at the wrapping positions...";
    case kJobJustify:
      return "Justifying text...";
    case kJobLineBreaksToWrap:
      return "Removing line breaks that limited the line length...";
    default:
      return "Working...";
  }
}

}  // namespace velmora::editor
