// The formats the editors put on the clipboard and read back.
#include "editor/EditorClipboardExt.h"

#include <optional>
#include <string>

#include "exchange/BinaryText.h"
#include "exchange/ClipRecord.h"
#include "model/Utf8.h"
#include "platform/ClipboardFormats.h"

namespace velmora::editor {

bool TEditorClipboardExt::SetText(const TClipboardText& text) {
  // Encoded first, so that a text too large for the format leaves the clipboard as it was.
  const bool binary = text.Text.find('\0') != std::string::npos || !model::IsValidUtf8(text.Text);
  const std::string block = binary ? exchange::EncodeBinaryText(text.Text) : std::string();
  // Clear, SetText and the Puts all run inside this one opening, so the formats are written
  // together as one clipboard content.
  exchange::TClipboardExt::TOpening opening(FClipboard);
  // The clipboard is cleared first, so that no format from the earlier content stays beside the
  // new text or its markers.
  FClipboard.Clear();
  FClipboard.SetText(text.Text);
  if (binary)
    FClipboard.Put(platform::kBinaryTextFormat, block);
  if (text.ColumnBlock)
    FClipboard.Put(platform::kColumnSelectionFormat, platform::kMarkerBlock);
  if (FMarkAsOwn)
    FClipboard.AddIgnoreMarker();
  return true;
}

bool TEditorClipboardExt::GetText(TClipboardText& text) const {
  platform::TClipboard& clipboard = FClipboard.Clipboard();
  // The binary block is used only when it is present, can be read and decodes. If any of these
  // steps fails, Found stays empty and the standard text is taken.
  std::optional<std::string> found;
  if (clipboard.Has(platform::kBinaryTextFormat))
    if (const std::optional<std::string> block = clipboard.Get(platform::kBinaryTextFormat))
      if (const std::optional<std::string_view> bytes = exchange::DecodeBinaryText(*block))
        found.emplace(*bytes);
  if (!found)
    found = clipboard.Get(platform::kTextFormat);
  if (!found)
    return false;
  text.Text = std::move(*found);
  // The column marker is checked whichever format gave the text, so a block copied as binary text
  // still pastes as a column.
  text.ColumnBlock = clipboard.Has(platform::kColumnSelectionFormat);
  return true;
}

bool TEditorClipboardExt::GetClip(TClipboardClip& clip) const {
  platform::TClipboard& clipboard = FClipboard.Clipboard();
  // Without the clip format, or when its block cannot be read, the result is false and Clip is
  // left untouched.
  if (!clipboard.Has(platform::kClipFormat))
    return false;
  const std::optional<std::string> block = clipboard.Get(platform::kClipFormat);
  if (!block)
    return false;
  const std::unique_ptr<model::TClip> decoded = exchange::DecodeClip(*block);
  // The decoded clip is freed when the call returns; Clip keeps only the five fields taken from
  // it.
  clip.Kind = decoded->Kind();
  clip.Indent = decoded->Indent();
  clip.Text = decoded->Text();
  clip.BeforeText = decoded->BeforeText();
  clip.AfterText = decoded->AfterText();
  return true;
}

}  // namespace velmora::editor
