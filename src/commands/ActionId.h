// The program's commands, one id each, in the order of the action list. Menus, toolbars, shortcuts and the
// tray name a command by this id and run it through the dispatcher.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::commands {

// X(Name): the action "Action" + Name, in list order.
#define VELMORA_ACTIONS(X) \
  X(FileNew)               \
  X(FileClose)             \
  X(FileOpen)              \
  X(FileSave)              \
  X(FileRename)            \
  X(FilePrint)             \
  X(FileDelete)            \
  X(SequencePasteUp)       \
  X(SequencePasteDown)     \
  X(VelPaste)              \
  X(AutoAppend)            \
  X(SearchForward)         \
  X(SearchBackward)        \
  X(Filter)                \
  X(FolderNew)             \
  X(ClipNew)               \
  X(ClipDup)               \
  X(ClipMove)              \
  X(ClipMoveUp)            \
  X(ClipMoveDown)          \
  X(ClipSort)              \
  X(ClipMerge)             \
  X(ClipDelete)            \
  X(ClipCopy)              \
  X(ClipPaste)             \
  X(ClipOpen)              \
  X(TextDup)               \
  X(TextMove)              \
  X(TextCut)               \
  X(TextCopy)              \
  X(TextPaste)             \
  X(TextOpen)              \
  X(TextSave)              \
  X(CaseUpper)             \
  X(CaseLower)             \
  X(CaseInitial)           \
  X(CaseInvert)            \
  X(FormatReflow)          \
  X(FormatLimitLine)       \
  X(FormatUnquote)         \
  X(FormatTrim)            \
  X(FormatTrimParas)       \
  X(Main)                  \
  X(Tower)                 \
  X(FocusEditor)           \
  X(FocusTree)             \
  X(AlwaysVisible)         \
  X(LiveSpell)             \
  X(WordWrap)              \
  X(Prefs)                 \
  X(HelpContents)          \
  X(HelpStart)             \
  X(HelpKeyboard)          \
  X(HelpWeb)               \
  X(HelpVersion)           \
  X(HelpSupport)           \
  X(HelpAbout)             \
  X(TrayExit)              \
  X(TrayVelPaste)          \
  X(TrayVelType)           \
  X(TrayMain)              \
  X(TrayTower)             \
  X(TrayRestore)           \
  X(ReconnectClipboard)

// The enumerators count from 0 in list order, from FileNew at 0 to ReconnectClipboard at 63. The
// 64 ids therefore fit in uint8_t and each equals its position in the list.
enum class TActionId : uint8_t {
// The helper expands each X(Name) to "Name," and is undefined right after, so the name is free for
// other uses of the list.
#define VELMORA_ACTION_ENUM(name) name,
  VELMORA_ACTIONS(VELMORA_ACTION_ENUM)
#undef VELMORA_ACTION_ENUM
};

// Each entry expands to +1, so the constant reads 0 +1 +1 … and equals 64 here. Adding a line to
// VELMORA_ACTIONS changes the enum and this count together.
#define VELMORA_ACTION_COUNT(name) +1
inline constexpr size_t kActionCount = 0 VELMORA_ACTIONS(VELMORA_ACTION_COUNT);
#undef VELMORA_ACTION_COUNT

// Gives the zero-based position of an id, always below kActionCount, so it can index arrays of
// that size.
constexpr size_t Index(TActionId id) {
  return static_cast<size_t>(id);
}

}  // namespace velmora::commands
