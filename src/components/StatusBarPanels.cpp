/*
 * Turns a layout of panel kind numbers into an ordered list of fixed-width panels that always ends
 * in a hint panel, which takes the rest of the bar. Each Show setter finds its panel by kind
 * through IndexOf and stores the text there, and returns false when the layout has no panel of
 * that kind. PanelAt finds the panel under the mouse by adding up the fixed widths from the left.
 * The free functions shape the values that callers pass to the setters: the long part of a hint, a
 * clip's size in bytes and a character column.
 */
#include "components/StatusBarPanels.h"

#include "model/Clip.h"
#include "model/Utf8.h"

namespace velmora::components {

namespace {

struct TKindInfo {
  TStatusPanelKind Kind;
  int Width;
};

// The table is indexed by a kind's number, so the rows must stay in the order Position 0 to Count
// 4; the widths are in pixels.
constexpr TKindInfo kKinds[] = {
    {TStatusPanelKind::Position, 90}, {TStatusPanelKind::Modified, 60}, {TStatusPanelKind::Mode, 60},
    {TStatusPanelKind::Size, 60},     {TStatusPanelKind::Count, 60},
};

}  // namespace

std::vector<int> DefaultStatusLayout() {
  return {static_cast<int>(TStatusPanelKind::Position), static_cast<int>(TStatusPanelKind::Size),
          static_cast<int>(TStatusPanelKind::Count)};
}

TStatusBarPanels::TStatusBarPanels() {
  SetLayout(DefaultStatusLayout());
}

void TStatusBarPanels::SetLayout(const std::vector<int>& kinds) {
  FPanels.clear();
  // Hint's -1 and any other number outside the table are dropped; a repeated kind gets two panels,
  // but the setters fill only the first one, which is the one IndexOf finds.
  for (const int kind : kinds)
    if (kind >= 0 && kind < static_cast<int>(std::size(kKinds)))
      FPanels.push_back({kKinds[kind].Kind, kKinds[kind].Width, {}});
  FPanels.push_back({TStatusPanelKind::Hint, 0, {}});
}

int TStatusBarPanels::IndexOf(TStatusPanelKind kind) const {
  for (size_t i = 0; i < FPanels.size(); ++i)
    if (FPanels[i].Kind == kind)
      return static_cast<int>(i);
  return -1;
}

bool TStatusBarPanels::ShowPosition(int64_t row, int64_t column) {
  // Row 3, column 7 shows "3: 7".
  return SetText(TStatusPanelKind::Position, row >= 0 && column >= 0
                                                 ? std::to_string(row) + ": " + std::to_string(column)
                                                 : std::string());
}

bool TStatusBarPanels::ShowSize(int64_t bytes) {
  return SetText(TStatusPanelKind::Size, std::to_string(bytes));
}

bool TStatusBarPanels::ShowClipCount(int64_t count) {
  return SetText(TStatusPanelKind::Count, count >= 0 ? std::to_string(count) : std::string());
}

bool TStatusBarPanels::ShowModified(std::string_view text) {
  return SetText(TStatusPanelKind::Modified, std::string(text));
}

bool TStatusBarPanels::ShowMode(std::string_view text) {
  return SetText(TStatusPanelKind::Mode, std::string(text));
}

void TStatusBarPanels::ShowHint(std::string_view hint) {
  SetText(TStatusPanelKind::Hint, std::string(LongHint(hint)));
}

void TStatusBarPanels::ShowPanelDescription(int index) {
  if (index >= 0 && index < static_cast<int>(FPanels.size()))
    SetText(TStatusPanelKind::Hint, StatusPanelDescription(FPanels[index].Kind));
}

int TStatusBarPanels::PanelAt(int x, int barWidth) const {
  if (x < 0 || x >= barWidth)
    return -1;
  int left = 0;
  // The last panel is the hint panel, so its width is not added: with widths 90, 60 and 60, x =
  // 100 gives panel 1, and any x from 210 on gives the hint panel.
  for (size_t i = 0; i + 1 < FPanels.size(); ++i) {
    left += FPanels[i].Width;
    if (x < left)
      return static_cast<int>(i);
  }
  return static_cast<int>(FPanels.size()) - 1;
}

bool TStatusBarPanels::SetText(TStatusPanelKind kind, std::string text) {
  const int index = IndexOf(kind);
  if (index < 0)
    return false;
  FPanels[index].Text = std::move(text);
  return true;
}

const char* StatusPanelDescription(TStatusPanelKind kind) {
  switch (kind) {
    case TStatusPanelKind::Position:
      return "Row and column position of the text cursor";
    case TStatusPanelKind::Modified:
      return "Modification status";
    case TStatusPanelKind::Mode:
      return "Insert/Overwrite mode";
    case TStatusPanelKind::Size:
      return "Size of the clip in bytes";
    case TStatusPanelKind::Count:
      return "Number of clips in the collection";
    case TStatusPanelKind::Hint:
      break;
  }
  return ":-)";
}

std::string_view LongHint(std::string_view hint) {
  const size_t bar = hint.find('|');
  // Only the first "|" splits the hint, so "a|b|c" gives "b|c".
  return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

int64_t ShownClipSize(const model::TClip* clip) {
  if (clip == nullptr)
    return 0;
  if (clip->Kind() == model::kBeforeAfterText)
    return static_cast<int64_t>(clip->BeforeText().size() + clip->AfterText().size());
  return static_cast<int64_t>(clip->Text().size());
}

int64_t CharacterColumn(std::string_view line, size_t offset) {
  int64_t column = 1;
  // Each step moves to the start of the next character, so in "äb" byte 2 (after the two bytes of
  // "ä") is column 2; an offset past the end of the line stops at its end.
  for (size_t pos = 0; pos < offset && pos < line.size(); pos = model::Utf8NextCharStart(line, pos))
    ++column;
  return column;
}

}  // namespace velmora::components
