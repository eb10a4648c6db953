// A "Collection" menu in the main window's menu bar with the collection file commands and their keys
// (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+W), for use until the program's action table provides its menus,
// toolbars and shortcuts; it goes when those are wired to the same slots.
#pragma once

class QMainWindow;

namespace velmora::commands::qt {

class TCollectionFileCommandsQt;

void InstallFileCommandsMenu(QMainWindow& window, TCollectionFileCommandsQt& commands);

}  // namespace velmora::commands::qt
