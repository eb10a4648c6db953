/*
 * Builds the format blocks a drag of clips offers, and turns the blocks or files of a drop back
 * into a new collection. MakeDragBlocks copies the items into a collection, derives its before and
 * after texts with BeforeAfterOf, and encodes that content several ways, most preferred first.
 * ReadDroppedItems asks the reader for formats in falling preference and decodes the first usable
 * one. ReadDroppedFiles makes one labelled clip per readable file and gathers the errors of the
 * others.
 */
#include "commands/DragData.h"

#include <filesystem>

#include "commands/ClipTransferCommands.h"
#include "exchange/ClipRecord.h"
#include "exchange/CollectionBlock.h"
#include "model/Clip.h"
#include "model/Errors.h"
#include "platform/ClipboardFormats.h"

namespace velmora::commands {

using model::TClip;
using model::TClipFile;
using model::TClipFolder;
using model::TClipItem;

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// A new collection holding one clip of Kind with Text; text with a NUL byte is binary data, as when it is
// read from the clipboard.
std::unique_ptr<TClipFile> CollectionWithText(std::string_view text, uint8_t kind) {
  auto collection = std::make_unique<TClipFile>();
  // Kind is overridden here for every caller, so a column selection holding a NUL byte also
  // becomes binary data.
  if (text.find('\0') != std::string_view::npos)
    kind = model::kBinaryData;
  collection->Add<TClip>(nullptr, kind, text);
  return collection;
}

// The one clip record a drag offers: the single dragged clip's own, else a clip combining all texts.
std::string ClipRecordOf(TClipFile& dragged, const TBeforeAfter& texts) {
  TClipItem* first = dragged.FirstChild();
  // Only a single top-level item that is itself a clip keeps its own record; a single folder, or
  // several items, fall to the combined clip below.
  if (first != nullptr && first->NextSibling() == nullptr && first->IsClip())
    return exchange::EncodeClip(*first->AsClip());
  TClip combined;
  // Without an after text the combined clip is plain text; otherwise it is a before-after clip
  // carrying both halves.
  if (texts.After.empty()) {
    combined.SetText(texts.Before);
  } else {
    combined.SetKind(model::kBeforeAfterText);
    combined.SetBeforeText(texts.Before);
    combined.SetAfterText(texts.After);
  }
  return exchange::EncodeClip(combined);
}

}  // namespace

TBeforeAfter BeforeAfterOf(TClipFolder& root) {
  TBeforeAfter texts;
  bool firstBefore = true;
  bool firstAfter = true;
  // CR LF goes only between pieces, never before the first one.
  auto appendBefore = [&](std::string_view piece) {
    if (!firstBefore)
      texts.Before += kLineBreak;
    texts.Before += piece;
    firstBefore = false;
  };
  for (TClipItem* item : ClipsInTreeOrder(root)) {
    const TClip& clip = *item->AsClip();
    if (clip.Kind() != model::kBeforeAfterText) {
      appendBefore(clip.Text());
      continue;
    }
    appendBefore(clip.BeforeText());
    // Each later after text goes in front: clips ("<a>","</a>") then ("<b>","</b>") give Before
    // "<a>\r\n<b>" and After "</b>\r\n</a>", nesting the second inside the first.
    texts.After = firstAfter ? clip.AfterText() : clip.AfterText() + std::string(kLineBreak) + texts.After;
    firstAfter = false;
  }
  return texts;
}

std::vector<TDragBlock> MakeDragBlocks(const std::vector<TClipItem*>& items) {
  if (items.empty())
    return {};
  const std::unique_ptr<TClipFile> dragged = CollectionOf(items);
  const TBeforeAfter texts = BeforeAfterOf(*dragged);
  // The text for other applications is the before text directly followed by the after text, with
  // no line break between them.
  const std::string text = texts.Before + texts.After;
  std::vector<TDragBlock> blocks;
  blocks.push_back({std::string(platform::kCollectionFormat), exchange::EncodeCollection(*dragged)});
  blocks.push_back({std::string(platform::kClipFormat), ClipRecordOf(*dragged, texts)});
  const TClipItem* first = dragged->FirstChild();
  // The column-selection block is offered only when the first top-level item is a rectangular-text
  // clip.
  if (first->IsClip() && first->AsClip()->Kind() == model::kRectangularText)
    blocks.push_back({std::string(platform::kColumnSelectionFormat), text});
  blocks.push_back({std::string(platform::kBinaryTextFormat), text});
  // Other applications read text up to its first NUL byte, as the clipboard gives it.
  blocks.push_back({std::string(platform::kTextFormat), text.substr(0, text.find('\0'))});
  return blocks;
}

std::unique_ptr<TClipFile> ReadDroppedItems(const TDragBlockReader& read) {
  // An empty collection block, or one that decodes to no items, falls through to the next format.
  if (std::optional<std::string> block = read(platform::kCollectionFormat); block && !block->empty()) {
    try {
      std::unique_ptr<TClipFile> collection = exchange::DecodeCollection(*block);
      if (collection->FirstChild() != nullptr)
        return collection;
    } catch (const EVelmoraError&) {
      // A stream this version cannot read: the drag's other formats still give its text.
    }
  }
  // A clip record is taken whenever present, even empty, unlike the text formats below.
  if (std::optional<std::string> block = read(platform::kClipFormat)) {
    auto collection = std::make_unique<TClipFile>();
    TClipItem::LinkAfter(exchange::DecodeClip(*block), nullptr, collection.get());
    return collection;
  }
  if (std::optional<std::string> text = read(platform::kColumnSelectionFormat); text && !text->empty())
    return CollectionWithText(*text, model::kRectangularText);
  // Binary text is tried before standard text, so text holding NUL bytes keeps them and becomes
  // binary data.
  for (std::string_view format : {platform::kBinaryTextFormat, platform::kTextFormat})
    if (std::optional<std::string> text = read(format); text && !text->empty())
      return CollectionWithText(*text, model::kPlainText);
  return nullptr;
}

std::unique_ptr<TClipFile> ReadDroppedFiles(const std::vector<std::string>& paths, std::string& refused) {
  auto collection = std::make_unique<TClipFile>();
  TClipItem* last = nullptr;
  // Each clip is linked after the last one added, keeping the order of Paths; a refused file
  // leaves Last unchanged.
  for (const std::string& path : paths) {
    try {
      auto clip = std::make_unique<TClip>(model::kPlainText, ReadTextFile(path));
      clip->SetLabel(std::filesystem::path(path).filename().string());
      last = TClipItem::LinkAfter(std::move(clip), last, collection.get());
    } catch (const EVelmoraError& error) {
      // Refused is appended to, not cleared, so any text it already holds stays in front.
      refused += refused.empty() ? error.what() : "\n" + std::string(error.what());
    }
  }
  return collection;
}

}  // namespace velmora::commands
