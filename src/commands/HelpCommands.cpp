/*
 * Implements the Help menu: each registered action calls a method that finds a help topic or an
 * address and hands a URL to the desktop to open, or asks the window for a dialog. Failures come
 * back as EVelmoraError, whose text adds what the user can do by hand.
 */
#include "commands/HelpCommands.h"

#include <filesystem>
#include <system_error>

#include "commands/ActionTable.h"
#include "commands/HelpLocation.h"
#include "commands/ProductInfo.h"
#include "model/Errors.h"

namespace velmora::commands {

void THelpCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  // Each lambda captures this, so the object must outlive the dispatcher's use of these commands.
  dispatcher.Register(TActionId::HelpContents, [this] { ShowHelp(kHelpContents); });
  dispatcher.Register(TActionId::HelpStart, [this] { ShowHelp(kHelpGettingStarted); });
  dispatcher.Register(TActionId::HelpKeyboard, [this] { ShowHelp(kHelpKeyboard); });
  dispatcher.Register(TActionId::HelpWeb, [this] { OpenWebSite(); });
  dispatcher.Register(TActionId::HelpVersion, [this] { CheckForNewVersion(); });
  dispatcher.Register(TActionId::HelpSupport, [this] { FWindow.ShowTechSupport(); });
  dispatcher.Register(TActionId::HelpAbout, [this] { FWindow.ShowAboutBox(); });
}

void THelpCommands::ShowHelp(int context) {
  const std::optional<THelpTopic> topic = FindHelpTopic(context);
  if (!topic)
    throw EVelmoraError("There is no help page for the help context " + std::to_string(context) + ".");
  ShowTopic(*topic);
}

void THelpCommands::ShowActionHelp(TActionId id) {
  const std::optional<THelpTopic> topic = HelpTopicOfAction(id);
  // Falls back to the contents page; the dereference relies on kHelpContents having an entry in
  // the topic table, which it does.
  ShowTopic(topic ? *topic : *FindHelpTopic(kHelpContents));
}

void THelpCommands::ShowTopic(const THelpTopic& topic) {
  if (!FHelpFolder)
    throw EVelmoraError(
        "The Velmora help pages are not installed: they belong in the folder \"help\" beside the program, or "
        "in \"share/velmora/help\" of its installation.");
  const std::string path = HelpPagePath(*FHelpFolder, topic);
  // The error code keeps is_regular_file from throwing; a path that cannot be checked counts as
  // missing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw EVelmoraError("The help page \"" + path + "\" is missing.");
  // The browser's own failure text comes first, then the page's file path to open by hand.
  try {
    FDesktop.OpenUrl(HelpPageUrl(*FHelpFolder, topic));
  } catch (const EVelmoraError& failure) {
    throw EVelmoraError(std::string(failure.what()) + "\nNo web browser could be started to show the help. " +
                        "Open this page in a browser by hand:\n" + path);
  }
}

void THelpCommands::OpenWebSite() {
  OpenProductPage(kProductWebSite, "the Velmora web site");
}

void THelpCommands::CheckForNewVersion() {
  OpenProductPage(VersionCheckUrl(), "the page that checks for a new version");
}

// Shared by the web site and the version check: a failure is raised again with What and the URL
// appended.
void THelpCommands::OpenProductPage(const std::string& url, const std::string& what) {
  try {
    FDesktop.OpenUrl(url);
  } catch (const EVelmoraError& failure) {
    throw EVelmoraError(std::string(failure.what()) + "\nNo web browser could be started to show " + what +
                        ". Open this address in a browser by hand:\n" + url);
  }
}

}  // namespace velmora::commands
