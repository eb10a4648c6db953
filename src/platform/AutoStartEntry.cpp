/*
 * Manages the auto-start desktop entry at a single path built from a folder and a file name.
 * Exists parses the file and checks the two keys that switch it off. Create builds the whole entry
 * text, gets its Exec line from DesktopExecLine, makes the folder and then writes the file
 * atomically. Remove deletes the file.
 */
#include "platform/AutoStartEntry.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/AtomicFile.h"
#include "model/Errors.h"
#include "platform/DesktopEntry.h"
#include "platform/SystemFolders.h"

namespace velmora::platform {

TAutoStartEntry::TAutoStartEntry(std::string folder, std::string fileName)
    : FFolder(WithTrailingSlash(std::move(folder))), FPath(FFolder + fileName) {}

bool TAutoStartEntry::Exists() const {
  const auto entry = ReadDesktopEntry(FPath);
  if (!entry)
    return false;
  const auto hidden = entry->find("Hidden");
  if (hidden != entry->end() && hidden->second == "true")
    return false;
  const auto enabled = entry->find("X-GNOME-Autostart-enabled");
  // A missing key, or any value other than "false", leaves the entry enabled.
  return enabled == entry->end() || enabled->second != "false";
}

void TAutoStartEntry::Create(const std::string& program, const std::vector<std::string>& arguments) const {
  // DesktopExecLine runs before the folder is made, so an argument it rejects leaves the disk
  // untouched.
  const std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Velmora\n"
      "Comment=Captures the clipboard and keeps reusable text clips\n"
      "Exec=" +
      DesktopExecLine(program, arguments) +
      "\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n";
  std::error_code error;
  std::filesystem::create_directories(FFolder, error);
  if (error)
    throw EVelmoraError("Cannot create the auto-start folder \"" + FFolder + "\". " + error.message() + ".");
  model::WriteFileAtomically(
      FPath, [&text](model::TStreamWriter& writer) { writer.Write(text.data(), text.size()); });
}

void TAutoStartEntry::Remove() const {
  std::error_code error;
  std::filesystem::remove(FPath, error);
  if (error)
    throw EVelmoraError("Cannot remove the auto-start entry \"" + FPath + "\". " + error.message() + ".");
}

}  // namespace velmora::platform
