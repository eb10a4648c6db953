// The keys of the editor demo that run the wrapping conversions on the selection, or on the whole text
// without one.
#pragma once

class QWidget;

namespace velmora::editor::qt {
class TQvStringEditorControl;
}

namespace velmora::tools {

// F4 turns the soft wrap shown into line breaks (Shift+F4 also justifies), F5 asks for a maximum line
// length and limits the lines to it (Shift+F5 justified), F6 reflows paragraphs, F7 justifies at 72
// columns. Each is one undo step; an error is shown in a message box.
void AddWrappingKeys(QWidget& window, editor::qt::TQvStringEditorControl& control);

}  // namespace velmora::tools
