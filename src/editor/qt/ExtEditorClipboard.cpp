// Editor text on the program's clipboard object.
#include "editor/qt/ExtEditorClipboard.h"

#include "exchange/BinaryText.h"
#include "model/Clip.h"
#include "model/Errors.h"
#include "model/Utf8.h"
#include "platform/ClipboardFormats.h"

namespace velmora::editor::qt {

// Writes nothing and returns false when any step throws EVelmoraError. The binary copy is made
// only when the standard text cannot carry the bytes as they are; for plain ASCII such as "abc",
// binary stays empty and only the standard text, an optional column marker and the ignore marker
// are put.
bool TExtEditorClipboard::SetText(const TClipboardText& text) {
  try {
    // Encoded first, so that a text too large for the clipboard leaves the old content in place.
    const bool needsBytes = text.Text.find('\0') != std::string::npos || !model::IsValidUtf8(text.Text);
    const std::string binary = needsBytes ? exchange::EncodeBinaryText(text.Text) : std::string();
    exchange::TClipboardExt::TOpening opening(FClipboard);
    // Cleared before any put, so formats left from an earlier copy never sit beside this text.
    FClipboard.Clear();
    FClipboard.SetText(text.Text);
    if (needsBytes)
      FClipboard.Put(platform::kBinaryTextFormat, binary);
    if (text.ColumnBlock)
      FClipboard.Put(platform::kColumnSelectionFormat, platform::kMarkerBlock);
    FClipboard.AddIgnoreMarker();
    return true;
  } catch (const EVelmoraError&) {
    return false;
  }
}

// The binary format is used only when it is present, can be read and decodes. Any failure along
// that path falls back to the standard text, and the result is false only when that is missing
// too.
bool TExtEditorClipboard::GetText(TClipboardText& text) const {
  platform::TClipboard& clipboard = FClipboard.Clipboard();
  bool found = false;
  if (clipboard.Has(platform::kBinaryTextFormat)) {
    if (const std::optional<std::string> block = clipboard.Get(platform::kBinaryTextFormat)) {
      if (const std::optional<std::string_view> bytes = exchange::DecodeBinaryText(*block)) {
        text.Text.assign(*bytes);
        found = true;
      }
    }
  }
  if (!found) {
    std::optional<std::string> block = clipboard.Get(platform::kTextFormat);
    if (!block)
      return false;
    text.Text = std::move(*block);
  }
  // The column flag is read whichever format supplied the text.
  text.ColumnBlock = clipboard.Has(platform::kColumnSelectionFormat);
  return true;
}

// False when the clipboard holds no clip or reading gives none; otherwise every field of Clip is
// overwritten from the clip read.
bool TExtEditorClipboard::GetClip(TClipboardClip& clip) const {
  if (!FClipboard.HasClip())
    return false;
  const std::unique_ptr<model::TClip> read = FClipboard.ReadClip();
  if (!read)
    return false;
  clip.Kind = read->Kind();
  clip.Indent = read->Indent();
  clip.Text = read->Text();
  clip.BeforeText = read->BeforeText();
  clip.AfterText = read->AfterText();
  return true;
}

}  // namespace velmora::editor::qt
