// Running the commands of the key table on an engine, and typing: what a key press does to the text,
// whichever view it came from. The view maps its key events to a TKeyAction (EditorKeyTable.h) or to
// typed code points and does only what is left to it: the focus and its mode display.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/EditorKeyTable.h"
#include "editor/QvViewableEditor.h"

namespace velmora::editor {

struct TCommandSettings {
  // Scrolling by line or page with Ctrl pulls the caret into view.
  bool PullCaretOnScroll = true;
  // Insert switches between inserting and overwriting.
  bool AllowTypeOver = true;
};

// What the view still has to do after a command.
enum class TViewRequest : uint8_t {
  None,
  ModeChanged,  // insert or overwrite changed: the caret shape and the mode display follow
  FocusNext,
  FocusPrevious,
};

TViewRequest RunEditorCommand(TQvViewableEditor& engine, const TKeyAction& action,
                              const TCommandSettings& settings);

// Types the code points of Text one by one, in one update; control characters (from keys the table does
// not know) are no text and are skipped.
void TypeCodePoints(TQvViewableEditor& engine, std::u32string_view text);

}  // namespace velmora::editor
