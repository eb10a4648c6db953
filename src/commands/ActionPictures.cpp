#include "commands/ActionPictures.h"

#include <array>

namespace velmora::commands {

namespace {

constexpr std::array<TPicture, kPictureCount> kPictures{{
    {"help-about", {}},             // 0 About
    {"document-new", {}},           // 1 New Collection
    {"document-close", {}},         // 2 Close Collection
    {"document-open", {}},          // 3 Open Collection
    {"document-save-as", {}},       // 4 Save Collection As
    {"document-print", {}},         // 5 Print
    {{}, "sequence-paste-up"},      // 6 SequencePaste Up
    {{}, "sequence-paste-down"},    // 7 SequencePaste Down
    {{}, "velpaste"},               // 8 VelPaste
    {"insert-text", {}},            // 9 VelType
    {"document-edit", {}},          // 10 Velmora Editor
    {{}, "tower"},                  // 11 Velmora Tower
    {"window-pin", {}},             // 12 Always Visible
    {"tools-check-spelling", {}},   // 13 Live Spell Check
    {"configure", {}},              // 14 Preferences
    {"application-exit", {}},       // 15 Shut Down
    {"window-restore", {}},         // 16 Restore
    {"help-contents", {}},          // 17 help topics
    {"internet-web-browser", {}},   // 18 web site, version check
    {"mail-message-new", {}},       // 19 support and feedback
    {{}, "auto-append"},            // 20 Auto Append
    {"go-down-search", {}},         // 21 Search Forward
    {"go-up-search", {}},           // 22 Search Backward
    {"view-filter", {}},            // 23 Filter
    {"folder-new", {}},             // 24 New Folder
    {"list-add", {}},               // 25 New Clip
    {"edit-clone", {}},             // 26 Duplicate Clips
    {"edit-move", {}},              // 27 Move Clips
    {"go-up", {}},                  // 28 Move Up
    {"go-down", {}},                // 29 Move Down
    {"merge", {}},                  // 30 Merge Clips
    {"edit-delete", {}},            // 31 Delete
    {"edit-copy", {}},              // 32 Copy to Clipboard
    {"edit-paste", {}},             // 33 Paste as New Clip
    {"document-import", {}},        // 34 Create Clip from Text File
    {"edit-select-text", {}},       // 35 Insert and Extract Text
    {"format-text-uppercase", {}},  // 36 Case Conversion
    {"format-justify-fill", {}},    // 37 Reformat Text
    {"view-sort-ascending", {}},    // 38 Sort Alphabetically
    {"text-wrap", {}},              // 39 Word wrap
}};

}  // namespace

TPicture PictureOf(int imageIndex) {
  if (imageIndex < 0 || imageIndex >= kPictureCount)
    return {};
  return kPictures[static_cast<size_t>(imageIndex)];
}

}  // namespace velmora::commands
