// The main window's status bar panels: which panels a layout of panel kinds gives, their widths, the panel
// under the mouse, and the texts each panel shows. The widget only paints these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::model {
class TClip;
}

namespace velmora::components {

enum class TStatusPanelKind : int { Position = 0, Modified = 1, Mode = 2, Size = 3, Count = 4, Hint = -1 };

// The layout the program uses: Position, Size and Count (the hint panel always follows).
std::vector<int> DefaultStatusLayout();

struct TStatusPanel {
  TStatusPanelKind Kind = TStatusPanelKind::Hint;
  int Width = 0;  // pixels; the hint panel takes the rest of the bar
  std::string Text;
};

class TStatusBarPanels {
 public:
  // Starts with the default layout.
  TStatusBarPanels();

  // The panels of Kinds in order (numbers that name no panel kind are skipped), then the hint panel. The
  // texts start empty.
  void SetLayout(const std::vector<int>& kinds);
  const std::vector<TStatusPanel>& Panels() const { return FPanels; }
  // The index of the panel of a kind; -1 when the layout has none.
  int IndexOf(TStatusPanelKind kind) const;

  // Each setter returns false and does nothing when the layout has no panel of its kind.
  // Row and column 1-based; either negative empties the panel.
  bool ShowPosition(int64_t row, int64_t column);
  // The size of the shown clip in bytes of its UTF-8 text.
  bool ShowSize(int64_t bytes);
  // Negative empties the panel.
  bool ShowClipCount(int64_t count);
  bool ShowModified(std::string_view text);
  bool ShowMode(std::string_view text);
  // The application's current hint: the long part after "|" when there is one.
  void ShowHint(std::string_view hint);
  // The hint panel shows what the panel at Index is for (":-)" for the hint panel itself).
  void ShowPanelDescription(int index);

  // The panel under x pixels from the bar's left edge of a bar BarWidth wide; -1 outside the panels.
  int PanelAt(int x, int barWidth) const;

 private:
  bool SetText(TStatusPanelKind kind, std::string text);

  std::vector<TStatusPanel> FPanels;
};

// What the hint panel says about a panel of Kind while the mouse is over it.
const char* StatusPanelDescription(TStatusPanelKind kind);
// The long part of a hint "short|long"; the whole hint when it has no "|".
std::string_view LongHint(std::string_view hint);

// What the size panel shows for a clip: the bytes of its text, of both texts for a before-and-after clip,
// and 0 without a clip.
int64_t ShownClipSize(const model::TClip* clip);

// The 1-based column of byte Offset in Line, counting characters: one UTF-8 sequence (or one byte that is
// not valid UTF-8) is one column, as in the editor.
int64_t CharacterColumn(std::string_view line, size_t offset);

}  // namespace velmora::components
