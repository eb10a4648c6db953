// Double-clicked links of the URL highlighter, opened through the desktop with Qt message boxes for the
// question a risky link asks and for failures.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace velmora::editor {
class TLinkOpener;
class TSyntaxParserURL;
}  // namespace velmora::editor

namespace velmora::editor::qt {

// Hands the links Parser reports as double-clicked to Opener once the mouse event that raised them is over,
// so the question a file: link asks never runs inside the view's mouse handling. Opener must outlive the
// parser's use.
void ConnectLinkClicks(TSyntaxParserURL& parser, TLinkOpener& opener);

// TLinkOpener's callbacks as message boxes over the active window: "Open" or "Cancel" (the default), and
// a warning.
std::function<bool(const std::string& question)> LinkConfirmBox();
std::function<void(const std::string& message)> LinkErrorBox();

}  // namespace velmora::editor::qt
