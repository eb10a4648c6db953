// Wrapping one parser in another.
#include "editor/SyntaxParserPlugIn.h"

namespace velmora::editor {

TSyntaxDataPlugIn::TSyntaxDataPlugIn(std::unique_ptr<TSyntaxData> inner_) : FInner(std::move(inner_)) {}

TSyntaxDataPlugIn::~TSyntaxDataPlugIn() = default;

// The inner colouring is cloned through its own virtual Clone, so the wrapped parser's data
// subclass is kept; only the base CopyFrom is called next, because the override would copy the
// inner colouring a second time.
std::unique_ptr<TSyntaxData> TSyntaxDataPlugIn::Clone() const {
  auto copy = std::make_unique<TSyntaxDataPlugIn>(FInner->Clone());
  copy->TSyntaxData::CopyFrom(*this);
  return copy;
}

// The inner colouring is copied only when Other is a wrapper too; from a plain colouring just this
// level's ranges are taken and the inner one keeps its state.
void TSyntaxDataPlugIn::CopyFrom(const TSyntaxData& other) {
  TSyntaxData::CopyFrom(other);
  if (const auto* wrapped = dynamic_cast<const TSyntaxDataPlugIn*>(&other))
    FInner->CopyFrom(wrapped->Inner());
}

void TSyntaxDataPlugIn::Reset() {
  TSyntaxData::Reset();
  FInner->Reset();
}

// Both levels take the same change, so the inner colouring's positions stay in step with this
// one's.
void TSyntaxDataPlugIn::BeginUpdate(int32_t size, int32_t changeStart, int32_t delta, int32_t changeEnd) {
  TSyntaxData::BeginUpdate(size, changeStart, delta, changeEnd);
  FInner->BeginUpdate(size, changeStart, delta, changeEnd);
}

void TSyntaxDataPlugIn::EndUpdate(int32_t from, int32_t to) {
  TSyntaxData::EndUpdate(from, to);
  FInner->EndUpdate(from, to);
}

void TSyntaxParserPlugIn::SetPlugIn(TSyntaxParser* plugIn) {
  FPlugIn = plugIn;
  PlugInChanged();
}

void TSyntaxParserPlugIn::SetOption(bool value) {
  TSyntaxParser::SetOption(value);
  if (FPlugIn)
    FPlugIn->SetOption(value);
}

int TSyntaxParserPlugIn::KindCount() const {
  return FPlugIn ? FPlugIn->KindCount() : 1;
}

const TSyntaxColor& TSyntaxParserPlugIn::GetColor(int kind) const {
  return FPlugIn ? FPlugIn->GetColor(kind) : FPlain;
}

std::string TSyntaxParserPlugIn::GetKindName(int kind) const {
  if (FPlugIn)
    return FPlugIn->GetKindName(kind);
  return kind == 0 ? "Plain text" : std::string();
}

// The wrapped parser is attached to the inner colouring, not this one, so its pushes land in
// Inner's pending list, which BuildRanges reads afterwards.
bool TSyntaxParserPlugIn::AttachPlugIn(bool fullParse) {
  auto* data = dynamic_cast<TSyntaxDataPlugIn*>(SyntaxData());
  if (!FPlugIn || !data)
    return false;
  FPlugIn->Attach(fullParse, &data->Inner(), Progress(), EditorData());
  return true;
}

// Without a wrapped parser or a wrapper colouring, only the plain start is pushed, so the span
// comes out as plain text; otherwise the wrapped parser may widen From and To before BuildRanges
// sees them.
void TSyntaxParserPlugIn::Parse(int32_t& from, int32_t& to, int32_t limit, bool pushPlainAtStart) {
  if (!AttachPlugIn(FullParse())) {
    if (pushPlainAtStart && SyntaxData())
      SyntaxData()->Push(0, from);
    return;
  }
  FPlugIn->Parse(from, to, limit, pushPlainAtStart);
  if (FPlugIn->Aborted())
    SetAborted();
  // AttachPlugIn returned true, so the colouring is known to be a TSyntaxDataPlugIn here.
  BuildRanges(static_cast<TSyntaxDataPlugIn*>(SyntaxData())->Inner(), from, to);
}

void TSyntaxParserPlugIn::BuildRanges(const TSyntaxData& inner, int32_t, int32_t) {
  for (const TSyntaxRange& range : inner.Pending())
    SyntaxData()->Push(range.Kind, range.Start);
}

// The wrapped parser is attached afresh, as required before every call; with none, the click is
// not taken.
bool TSyntaxParserPlugIn::Click(TQvViewableEditor& editor, int32_t position) {
  return AttachPlugIn(false) && FPlugIn->Click(editor, position);
}

bool TSyntaxParserPlugIn::Hover(TQvViewableEditor& editor, int32_t position) {
  return AttachPlugIn(false) && FPlugIn->Hover(editor, position);
}

std::unique_ptr<TSyntaxData> TSyntaxParserPlugIn::CreateData() const {
  return std::make_unique<TSyntaxDataPlugIn>(FPlugIn ? FPlugIn->CreateData()
                                                     : std::make_unique<TSyntaxData>());
}

std::string TSyntaxParserPlugIn::GetHint() const {
  return FPlugIn ? FPlugIn->GetHint() : std::string();
}

void TSyntaxParserPlugIn::ApplyColors(const TSyntaxColors& scheme) {
  FPlain.Assign(scheme.GetColors(TSyntaxColors::kPlainText));
  if (FPlugIn)
    FPlugIn->ApplyColors(scheme);
}

}  // namespace velmora::editor
