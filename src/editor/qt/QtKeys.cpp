// Translating Qt's key codes into virtual keys.
#include "editor/qt/QtKeys.h"

#include "platform/VirtualKeys.h"

namespace velmora::editor::qt {

namespace vk = platform::vk;

namespace {

// Letters and digits map to their ASCII codes, so Key_C gives 'C'. Function keys are offsets from
// vk::F1, so Key_F3 gives vk::F1 + 2. Every key not handled here gives 0.
uint8_t VirtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<uint8_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<uint8_t>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<uint8_t>(vk::F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Left:
      return vk::Left;
    case Qt::Key_Right:
      return vk::Right;
    case Qt::Key_Up:
      return vk::Up;
    case Qt::Key_Down:
      return vk::Down;
    case Qt::Key_PageUp:
      return vk::Prior;
    case Qt::Key_PageDown:
      return vk::Next;
    case Qt::Key_Home:
      return vk::Home;
    case Qt::Key_End:
      return vk::End;
    case Qt::Key_Backspace:
      return vk::Back;
    case Qt::Key_Delete:
      return vk::Delete;
    case Qt::Key_Insert:
      return vk::Insert;
    case Qt::Key_Return:
    // The main Return key and the keypad Enter give the same virtual key.
    case Qt::Key_Enter:
      return vk::Return;
    case Qt::Key_Tab:
    // Backtab gives plain Tab here; ShortCutOfKeyEvent adds the Shift bit that Qt folded into the
    // key.
    case Qt::Key_Backtab:
      return vk::Tab;
    case Qt::Key_Escape:
      return vk::Escape;
    case Qt::Key_Space:
      return vk::Space;
    default:
      return 0;
  }
}

}  // namespace

// A key with no virtual key returns 0 before modifiers are read, so pressing Shift, Ctrl or Alt
// alone yields no shortcut. Otherwise each modifier adds its own bit to the key code.
platform::TShortCut ShortCutOfKeyEvent(const QKeyEvent& event) {
  const uint8_t key = VirtualKeyOf(event.key());
  if (key == 0)
    return 0;
  platform::TShortCut code = key;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::ShiftModifier || event.key() == Qt::Key_Backtab)
    code |= platform::kShortCutShift;
  if (modifiers & Qt::ControlModifier)
    code |= platform::kShortCutCtrl;
  if (modifiers & Qt::AltModifier)
    code |= platform::kShortCutAlt;
  return code;
}

}  // namespace velmora::editor::qt
