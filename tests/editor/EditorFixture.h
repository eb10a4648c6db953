// A text engine on a string data object, wired to the fakes, and readable snapshots of its lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EditorFakes.h"
#include "editor/QvEditorDataString.h"
#include "editor/QvEditorText.h"

namespace velmora::editor::test {

// Data first: the engine goes before it and unlinks itself.
struct TEngineFixture {
  explicit TEngineFixture(const TTextMeasurer& measurer = DefaultMeasurer(), TRect area = {0, 0, 400, 160})
      : engine(&host, &measurer, &canvas, &clipboard) {
    host.Area = area;
    engine.Resized();
    engine.SetData(&data);
  }
  static const TTextMeasurer& DefaultMeasurer() {
    static const TFixedWidthMeasurer measurer;
    return measurer;
  }
  void SetText(std::string_view text) { data.SetText(text); }
  std::string Text() const { return data.Text(); }

  // The display lines' contents, each with its break kind in front when it has one ("2|abc").
  std::vector<std::string> DisplayLines() const {
    std::vector<std::string> lines;
    for (int32_t line = 0; line < engine.LineCount(); ++line) {
      const uint8_t kind = engine.Lines().Kind(line);
      lines.push_back((kind ? std::to_string(kind) + "|" : std::string()) + engine.LineText(line));
    }
    return lines;
  }

  TQvEditorDataString data;
  TFakeViewHost host;
  TRecordingCanvas canvas;
  TFakeClipboard clipboard;
  TQvEditorText engine;
};

}  // namespace velmora::editor::test
