// Clips in and out of the program: Copy to Clipboard, Paste as New Clip and Create Clip from Text File.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/ClipCommandContext.h"
#include "commands/CommandDispatcher.h"

namespace velmora::commands {

inline constexpr char kClipOpenTitle[] = "Create Clip from Text File";

class TClipTransferCommands {
 public:
  // Context must outlive the object.
  explicit TClipTransferCommands(TClipCommandContext& context) : FContext(context) {}

  void RegisterWith(TCommandDispatcher& dispatcher);

  // Several selected clips go as a collection with the current clip's text for other programs; one as
  // the current clip.
  void CopyToClipboard();
  // A collection on the clipboard is added whole; otherwise its clip or text as a new clip.
  void PasteAsNewClip();
  // Moves every clip and folder of a pasted collection into the active page.
  void AddPastedCollection(std::unique_ptr<model::TClipFile> pasted);
  // One new clip per file, in the order of the names, each labelled with its file name. A file that
  // cannot be read as text (gone, not a regular file, larger than a clip can hold) makes no clip; the
  // others are still made, and the refused ones are then reported together, by name.
  void CreateClipsFromFiles(std::vector<std::string> paths);

 private:
  TClipCommandContext& FContext;
};

// A temporary collection of copies of Items in their order.
std::unique_ptr<model::TClipFile> CollectionOf(const std::vector<model::TClipItem*>& items);
// Every clip of a tree in tree order (folders left out), collected before any is relinked.
std::vector<model::TClipItem*> ClipsInTreeOrder(model::TClipFolder& root);

// Sorts file names the way the file dialogs list them: by the locale's order, ignoring case.
void SortFileNames(std::vector<std::string>& paths);
// The whole text of a file as the clip editor reads it (a byte-order mark converts UTF-16 to UTF-8);
// raises an error naming the file when it cannot be read or is not a regular file or too large.
std::string ReadTextFile(const std::string& path);

}  // namespace velmora::commands
