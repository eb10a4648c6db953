// The Help menu and F1: help pages opened in the desktop's browser by context, the product web site and
// the version check opened the same way, and the support and About dialogs, which the window shows. The
// program has no network code of its own: every page is the browser's to fetch.
#pragma once

#include <optional>
#include <string>

#include "commands/CommandDispatcher.h"
#include "commands/HelpTopics.h"
#include "platform/DesktopServices.h"

namespace velmora::commands {

// What the help commands ask of the window.
class THelpWindow {
 public:
  virtual ~THelpWindow() = default;
  // "Velmora Technical Support", modal, made for this showing and destroyed afterwards.
  virtual void ShowTechSupport() = 0;
  // The About box, modal, made for this showing and destroyed afterwards.
  virtual void ShowAboutBox() = 0;
};

class THelpCommands {
 public:
  // HelpFolder: where the pages are (FindHelpFolder), none when they were not found. Desktop and Window
  // must outlive the object.
  THelpCommands(platform::TDesktopServices& desktop, THelpWindow& window,
                std::optional<std::string> helpFolder)
      : FDesktop(desktop), FWindow(window), FHelpFolder(std::move(helpFolder)) {}

  // Registers the seven commands of the Help menu.
  void RegisterWith(TCommandDispatcher& dispatcher);

  // Opens the page of the help context. Raises EVelmoraError with a message in words when the context has
  // no page, the pages are not installed, or no browser could be started (then naming the page's file, to
  // be opened by hand).
  void ShowHelp(int context);
  // The page of a command (its keyword or its context); the table of contents when it has none.
  void ShowActionHelp(TActionId id);
  void ShowTopic(const THelpTopic& topic);

  // The product web site and the version-check page, in the browser.
  void OpenWebSite();
  void CheckForNewVersion();

 private:
  void OpenProductPage(const std::string& url, const std::string& what);

  platform::TDesktopServices& FDesktop;
  THelpWindow& FWindow;
  std::optional<std::string> FHelpFolder;
};

}  // namespace velmora::commands
