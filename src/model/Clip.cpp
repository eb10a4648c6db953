/*
 * Implements the clip's stream record, captions, preview and search matching. Every edit of a
 * searched field goes through DropFolded, which discards the cached folded text and stamps the
 * clip with the next value of a process-wide edit counter. FoldedText rebuilds that cache on
 * demand, and Matches uses it when the search can be folded. Loading and saving the body use the
 * same field order, which depends on the kind.
 */
#include "model/Clip.h"

#include "model/CaseMapping.h"
#include "model/ClipSearch.h"
#include "model/CollectionStream.h"
#include "model/Utf8.h"

namespace velmora::model {

namespace {
// One counter for the whole process, raised only by DropFolded.
uint64_t clipEdits = 0;
}  // namespace

uint64_t ClipEdits() {
  return clipEdits;
}

TClip::~TClip() = default;

void TClip::DropFolded() {
  FFolded.reset();
  // Pre-increment, so the first edit stamps 1 and 0 stays reserved for a clip never edited.
  FEditStamp = ++clipEdits;
}

void TClip::LoadFromStream(TStreamReader& reader) {
  LoadClipBody(reader);
}
void TClip::SaveToStream(TStreamWriter& writer) const {
  SaveClipBody(writer);
}

// Reads in the order SaveClipBody writes: label, abbreviation, kind byte, one or two texts by
// kind, then the indent byte, where any nonzero value counts as true.
void TClip::LoadClipBody(TStreamReader& reader) {
  FLabel.Set(reader.ReadString());
  FAbbreviation.Set(reader.ReadString());
  FKind = reader.ReadByte();
  if (FKind == kBeforeAfterText) {
    FBeforeText.Set(reader.ReadString());
    FAfterText.Set(reader.ReadString());
  } else {
    FText.Set(reader.ReadString());
  }
  FIndent = reader.ReadByte() != 0;
  DropFolded();
  CaptionChanged();
}

void TClip::SaveClipBody(TStreamWriter& writer) const {
  writer.WriteString(Label());
  writer.WriteString(Abbreviation());
  writer.WriteByte(FKind);
  if (FKind == kBeforeAfterText) {
    writer.WriteString(BeforeText());
    writer.WriteString(AfterText());
  } else {
    writer.WriteString(Text());
  }
  writer.WriteByte(FIndent ? 1 : 0);
}

std::string TClip::GetCaption() const {
  if (!Label().empty())
    return Label();
  std::string preview = Preview();
  return preview.empty() ? std::string(kNewClipCaption) : preview;
}

// The texts are taken over as shared texts, not duplicated. DropFolded gives this clip a fresh
// edit stamp even though the fields equal the source's.
void TClip::Assign(const TClip& source) {
  FKind = source.FKind;
  FLabel = source.FLabel;
  FAbbreviation = source.FAbbreviation;
  FText = source.FText;
  FBeforeText = source.FBeforeText;
  FAfterText = source.FAfterText;
  DropFolded();
  // The same fields give the same caption.
  CopyCaptionSortKey(source);
  FIndent = source.FIndent;
}

TClip::TSearchedFields TClip::SearchedFields() const {
  if (FKind == kBeforeAfterText)
    return {{Label(), Abbreviation(), BeforeText(), AfterText()}, 4};
  return {{Label(), Abbreviation(), Text(), {}}, 3};
}

// Fields are added in SearchedFields order. Matches later passes exactly the recorded number of
// field end offsets.
const TFoldedClipText& TClip::FoldedText() const {
  if (!FFolded) {
    auto folded = std::make_unique<TFoldedClipText>();
    const TSearchedFields fields = SearchedFields();
    for (uint8_t field = 0; field < fields.Count; ++field)
      folded->Add(fields.Fields[field]);
    folded->Serial = NextFoldSerial();
    FFolded = std::move(folded);
  }
  return *FFolded;
}

bool TClip::Matches(const TClipSearch& search) const {
  if (search.Empty())
    return true;
  if (search.Foldable()) {
    const TFoldedClipText& folded = FoldedText();
    return search.FoundInFields(folded.Text, std::span<const size_t>(folded.Ends.data(), folded.Fields));
  }
  // Without folding, each field is searched on its own in the order label, abbreviation, text,
  // stopping at the first hit.
  if (search.FoundIn(Label()) || search.FoundIn(Abbreviation()))
    return true;
  if (FKind == kBeforeAfterText)
    return search.FoundIn(BeforeText()) || search.FoundIn(AfterText());
  return search.FoundIn(Text());
}

bool TClip::Matches(std::string_view searchText) const {
  return Matches(TClipSearch(searchText));
}

// An empty prefix matches any clip that has an abbreviation. Otherwise the leading bytes must
// match with ASCII case ignored, so "sig" matches "SigHome".
bool TClip::VelTypeStartsWith(std::string_view prefix) const {
  const std::string& abbreviation = Abbreviation();
  if (prefix.empty())
    return !abbreviation.empty();
  if (abbreviation.size() < prefix.size())
    return false;
  return SameTextIgnoringAsciiCase(std::string_view(abbreviation).substr(0, prefix.size()), prefix);
}

std::string TClip::VelTypeCaption() const {
  return Abbreviation() + ": " + GetCaption();
}

std::string TClip::Preview() const {
  constexpr std::string_view kEllipsis = "...";
  // Only the first 40 bytes can show: join the before and after texts no further than that.
  std::string text;
  if (FKind == kBeforeAfterText) {
    // Takes one byte more than fits, to detect that a cut is needed. With a 10-byte before text
    // and a 50-byte after text, 31 after bytes are appended, giving 41 bytes.
    text.assign(BeforeText(), 0, kPreviewBytes + 1);
    if (text.size() <= kPreviewBytes)
      text.append(AfterText(), 0, kPreviewBytes + 1 - text.size());
  } else {
    text.assign(Text(), 0, kPreviewBytes + 1);
  }
  // With 41 or more bytes the text is cut at byte 37 or earlier, then the 3-byte ellipsis brings
  // it to at most 40.
  if (text.size() > kPreviewBytes) {
    // Cut before the 38th byte, or earlier so that no character is split.
    text.resize(Utf8CutPoint(text, kPreviewBytes - kEllipsis.size()));
    text.append(kEllipsis);
  }
  std::string preview;
  preview.reserve(text.size());
  // Bytes below 32, such as tabs and newlines, are dropped after the cut, so a preview can end up
  // shorter than 40 bytes; bytes of 128 and above are kept, so multibyte characters survive.
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 32)
      preview.push_back(c);
  }
  return preview;
}

bool TClip::IsEmpty() const {
  return FKind == kBeforeAfterText ? BeforeText().empty() && AfterText().empty() : Text().empty();
}

}  // namespace velmora::model
