// Fakes of the text engine's ports: measurers, a recording canvas, a view host and a clipboard.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorCanvas.h"
#include "editor/EditorClipboard.h"
#include "editor/EditorViewHost.h"
#include "editor/QvEditorText.h"
#include "editor/TextMeasurer.h"
#include "model/Utf8.h"

namespace velmora::editor::test {

// Every character (a UTF-8 sequence or an invalid byte) is CharWidth wide; every line LineHeight high.
class TFixedWidthMeasurer : public TTextMeasurer {
 public:
  explicit TFixedWidthMeasurer(int charWidth = 8, int lineHeight = 16)
      : FCharWidth(charWidth), FLineHeight(lineHeight) {}
  int TextWidth(std::string_view text, uint8_t = kStyleNormal) const override {
    int width = 0;
    for (size_t i = 0; i < text.size(); i += model::DecodeUtf8At(text, i).Length)
      width += FCharWidth;
    return width;
  }
  int TextHeight(std::string_view) const override { return FLineHeight; }

 private:
  int FCharWidth;
  int FLineHeight;
};

// A proportional font: a width per code point, Default for the rest.
class TCharWidthMeasurer : public TTextMeasurer {
 public:
  explicit TCharWidthMeasurer(std::map<char32_t, int> widths, int defaultWidth = 7, int lineHeight = 16)
      : FWidths(std::move(widths)), FDefault(defaultWidth), FLineHeight(lineHeight) {}
  int TextWidth(std::string_view text, uint8_t = kStyleNormal) const override {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
      const model::TUtf8Char ch = model::DecodeUtf8At(text, i);
      const auto found = FWidths.find(ch.CodePoint);
      width += found == FWidths.end() ? FDefault : found->second;
      i += ch.Length;
    }
    return width;
  }
  int TextHeight(std::string_view) const override { return FLineHeight; }

 private:
  std::map<char32_t, int> FWidths;
  int FDefault;
  int FLineHeight;
};

// A proportional font whose widths add up except for the Shaped code points (non-ASCII): a run that holds
// one of those is Extra pixels wider than its characters, as shaping would make it. With AnswersChars it
// also answers the widths of single characters, so that word wrap can add them up itself.
class TShapingMeasurer : public TTextMeasurer {
 public:
  TShapingMeasurer(std::map<char32_t, int> widths, std::vector<char32_t> shaped, bool answersChars,
                   int defaultWidth = 7, int extra = 3)
      : FWidths(std::move(widths)),
        FShaped(std::move(shaped)),
        FAnswersChars(answersChars),
        FDefault(defaultWidth),
        FExtra(extra) {
    for (size_t byte = 0; byte < FAscii.size(); ++byte)
      FAscii[byte] = WidthOf(static_cast<char32_t>(byte));
  }
  int TextWidth(std::string_view text, uint8_t = kStyleNormal) const override {
    int width = 0;
    bool shaped = false;
    for (size_t i = 0; i < text.size();) {
      const model::TUtf8Char ch = model::DecodeUtf8At(text, i);
      width += WidthOf(ch.CodePoint);
      shaped = shaped || IsShaped(ch.CodePoint);
      i += ch.Length;
    }
    return shaped ? width + FExtra : width;
  }
  int TextHeight(std::string_view) const override { return 16; }
  const int* AsciiCharWidths() const override { return FAnswersChars ? FAscii.data() : nullptr; }
  int CharWidth(char32_t codePoint, bool) const override {
    return FAnswersChars && !IsShaped(codePoint) ? WidthOf(codePoint) : -1;
  }

 private:
  int WidthOf(char32_t codePoint) const {
    const auto found = FWidths.find(codePoint);
    return found == FWidths.end() ? FDefault : found->second;
  }
  bool IsShaped(char32_t codePoint) const {
    return std::find(FShaped.begin(), FShaped.end(), codePoint) != FShaped.end();
  }

  std::map<char32_t, int> FWidths;
  std::vector<char32_t> FShaped;
  bool FAnswersChars;
  int FDefault;
  int FExtra;
  std::array<int, 128> FAscii{};
};

// Records every call as one readable line.
class TRecordingCanvas : public TEditorCanvas {
 public:
  struct TCell {
    TRect Cell;
    TTextLook Look;
    std::string Text;
  };

  void BeginPaint(const TRect&) override { ++Paints; }
  void EndPaint() override {}
  void DrawText(const TRect& cell, TTextLook look, std::string_view text) override {
    Cells.push_back({cell, look, std::string(text)});
  }
  void DrawTextColored(const TRect& cell, uint8_t, TColor, TColor, std::string_view text) override {
    Cells.push_back({cell, TTextLook::Normal, std::string(text)});
  }
  void FillBackground(const TRect& rect) override { Fills.push_back(rect); }
  void PaintMargin(int, int) override { ++Margins; }
  void DrawPageBreak(int y) override { PageBreaks.push_back(y); }
  void DrawFocusRect(const TRect& rect) override { FocusRects.push_back(rect); }

  void Clear() {
    Cells.clear();
    Fills.clear();
    PageBreaks.clear();
    FocusRects.clear();
    Paints = Margins = 0;
  }
  // The texts drawn on the row at Top, in order, with their looks.
  std::vector<TCell> Row(int top) const {
    std::vector<TCell> row;
    for (const TCell& cell : Cells)
      if (cell.Cell.Top == top)
        row.push_back(cell);
    return row;
  }

  std::vector<TCell> Cells;
  std::vector<TRect> Fills;
  std::vector<int> PageBreaks;
  std::vector<TRect> FocusRects;
  int Paints = 0;
  int Margins = 0;
};

// A view of a given text area. Invalidations are recorded and, when Engine is set, painted at once.
class TFakeViewHost : public TEditorViewHost {
 public:
  TRect Area{0, 0, 400, 160};
  TCaretShape Shape = TCaretShape::Bar;
  TQvViewableEditor* Engine = nullptr;
  int CancelAfterUpdates = -1;  // ProgressUpdate answers stop after this many calls; -1 never
  int CancelJob = -1;           // only the job with this id is stopped; -1 any

  TRect TextArea() const override { return Area; }
  TCaretShape CaretShape() const override { return Shape; }
  void SetCaretRect(const TRect& rect) override { CaretRect = rect; }
  void Invalidate(const TRect& rect) override {
    Invalidated.push_back(rect);
    if (Engine)
      Engine->PaintRect(rect);
  }
  void UpdateScrollBars() override { Events.push_back("scrollbars"); }
  void CaretMoved() override { Events.push_back("caret"); }
  void SelectionMoved() override { Events.push_back("selection"); }
  void DataChanged() override { Events.push_back("data"); }
  void ProgressStart(int id, int64_t max, bool canAbort) override {
    Job = id;
    Events.push_back("progress start " + std::to_string(max) + (canAbort ? " abortable" : ""));
  }
  bool ProgressUpdate(int64_t) override {
    ++ProgressUpdates;
    return CancelAfterUpdates < 0 || ProgressUpdates <= CancelAfterUpdates ||
           (CancelJob >= 0 && Job != CancelJob);
  }
  void ProgressStop() override { Events.push_back("progress stop"); }

  TRect CaretRect;
  std::vector<TRect> Invalidated;
  std::vector<std::string> Events;
  int ProgressUpdates = 0;
  int Job = 0;  // the id of the job started last
};

class TFakeClipboard : public TEditorClipboard {
 public:
  bool SetText(const TClipboardText& text) override {
    if (Refuse)
      return false;
    Content = text;
    Held = true;
    HeldClip = false;
    return true;
  }
  bool GetText(TClipboardText& text) const override {
    if (Held)
      text = Content;
    return Held;
  }
  bool GetClip(TClipboardClip& clip) const override {
    if (HeldClip)
      clip = Clip;
    return HeldClip;
  }
  // Puts one of the program's clips, with the text other applications would see.
  void PutClip(const TClipboardClip& clip) {
    Clip = clip;
    HeldClip = true;
    Content = {clip.Kind == 3 ? clip.BeforeText + clip.AfterText : clip.Text, clip.Kind == 1};
    Held = true;
  }
  TClipboardText Content;
  bool Held = false;
  TClipboardClip Clip;
  bool HeldClip = false;
  bool Refuse = false;  // SetText fails, as when another program holds the clipboard
};

}  // namespace velmora::editor::test
