// Tests of the text engine's drawing through a recording canvas: segments split at the selection and at
// 257 bytes, line-break and space markers, page breaks, line numbers, repaint ranges, update batching and
// page starts. Characters are 8 x 16 pixels; the text area is 400 x 160 (10 lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"

namespace velmora::editor {
namespace {

using test::TEngineFixture;
using test::TRecordingCanvas;

// The cells of one row as "look:text@x" strings.
std::vector<std::string> Row(const TRecordingCanvas& canvas, int top) {
  static const char* const looks[] = {"n", "sel", "selbreak", "marker", "num", "selnum"};
  std::vector<std::string> row;
  for (const auto& cell : canvas.Row(top))
    row.push_back(std::string(looks[static_cast<int>(cell.Look)]) + ":" + cell.Text + "@" +
                  std::to_string(cell.Cell.Left));
  return row;
}

void PaintAll(TEngineFixture& f) {
  f.canvas.Clear();
  f.engine.PaintRect(f.host.Area);
}

TEST(EditorTextPaint, SegmentsSplitAtTheSelectionAndASelectedBreakIsMarked) {
  TEngineFixture f;
  f.SetText("abc\tde\nxy\n");
  f.engine.SetSelection(1, 8, false);
  PaintAll(f);
  EXPECT_EQ(Row(f.canvas, 0), (std::vector<std::string>{"n:a@0", "sel:bc     de@8", "selbreak:\xC2\xB6@80"}));
  EXPECT_EQ(Row(f.canvas, 16), (std::vector<std::string>{"sel:x@0", "n:y@8"}));
  EXPECT_TRUE(Row(f.canvas, 32).empty());                      // the empty last line
  EXPECT_EQ(f.canvas.Fills.front(), (TRect{88, 0, 400, 16}));  // the rest of line 0

  f.engine.ClearSelection();
  f.engine.SetShowSpaces(true);
  f.engine.SetShowParaMarkers(true);
  PaintAll(f);
  EXPECT_EQ(Row(f.canvas, 0), (std::vector<std::string>{"n:abc\xC2\xBB    de@0", "marker:\xC2\xB6@80"}));
  EXPECT_EQ(Row(f.canvas, 16), (std::vector<std::string>{"n:xy@0", "marker:\xC2\xB6@16"}));
}

TEST(EditorTextPaint, AFormFeedLineStartsAPageAndIsNotDrawn) {
  TEngineFixture f;
  f.SetText("a\n\fpage\n");
  PaintAll(f);
  EXPECT_EQ(f.canvas.PageBreaks, (std::vector<int>{16}));
  EXPECT_EQ(Row(f.canvas, 16), (std::vector<std::string>{"n:page@0"}));
  f.engine.SetCaretPos(2);  // the caret never stands before the form feed
  EXPECT_EQ(f.engine.CaretPos(), 3);
  EXPECT_EQ(f.engine.CaretColumn(), 0);
}

TEST(EditorTextPaint, ADrawingCallExpandsAtMost257Bytes) {
  TEngineFixture f(TEngineFixture::DefaultMeasurer(), {0, 0, 8000, 160});
  f.SetText(std::string(600, 'x') + "\xE2\x82\xAC");
  PaintAll(f);
  const auto row = f.canvas.Row(0);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0].Text.size(), 257u);
  EXPECT_EQ(row[1].Text.size(), 257u);
  EXPECT_EQ(row[2].Text, std::string(86, 'x') + "\xE2\x82\xAC");  // the euro sign stays whole
  EXPECT_EQ(row[2].Cell.Left, 514 * 8);
  EXPECT_EQ(f.engine.GetWidestLine(), 601 * 8);
}

TEST(EditorTextPaint, LineNumbersInTheMargin) {
  TEngineFixture f;
  f.engine.SetWordWrap(4);
  f.SetText("ab cd\nef");  // "ab " "cd" | "ef"
  f.engine.SetNumberLines(TNumberLines::numLines);
  EXPECT_EQ(f.engine.MarginWidth(), 5 * 8);
  f.engine.SetSelection(6, 7, false);
  PaintAll(f);
  EXPECT_EQ(Row(f.canvas, 0), (std::vector<std::string>{"n:ab @40", "num:1@24"}));
  EXPECT_EQ(Row(f.canvas, 32), (std::vector<std::string>{"sel:e@40", "n:f@48", "selnum:3@24"}));
  f.engine.SetNumberLines(TNumberLines::numParas);  // only a paragraph's first display line
  PaintAll(f);
  EXPECT_EQ(Row(f.canvas, 16), (std::vector<std::string>{"n:cd@40"}));
  EXPECT_EQ(Row(f.canvas, 32), (std::vector<std::string>{"sel:e@40", "n:f@48", "selnum:2@24"}));
  EXPECT_GT(f.canvas.Margins, 0);

  std::string many;
  for (int i = 0; i < 12345; ++i)
    many += "\n";
  f.SetText(many);
  f.engine.SetNumberLines(TNumberLines::numLines);
  EXPECT_EQ(f.engine.MarginWidth(), 6 * 8);  // five digits and one spare
}

TEST(EditorTextPaint, EditsRepaintFromTheChangedLine) {
  TEngineFixture f;
  f.SetText("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n");
  f.host.Invalidated.clear();
  f.data.Insert(10, "x");  // inside line 5; the line count stays
  ASSERT_FALSE(f.host.Invalidated.empty());
  EXPECT_EQ(f.host.Invalidated.back(), (TRect{0, 64, 400, 96}));
  f.host.Invalidated.clear();
  f.data.Insert(10, "\n");  // a new line: everything below moves
  EXPECT_EQ(f.host.Invalidated.back(), (TRect{0, 64, 400, 160}));
}

TEST(EditorTextPaint, AnUpdateDefersRepaintsAndNotificationsToItsEnd) {
  TEngineFixture f;
  f.host.Engine = &f.engine;
  f.SetText("abc\ndef");
  f.host.Events.clear();
  f.host.Invalidated.clear();
  f.canvas.Clear();
  f.engine.BeginUpdate();
  f.engine.BeginUpdate();
  f.data.Insert(0, "x");
  f.engine.SetCaretPos(5);
  f.engine.SetSelection(1, 5, false);
  f.engine.EndUpdate();
  EXPECT_TRUE(f.host.Events.empty());
  EXPECT_TRUE(f.host.Invalidated.empty());
  f.engine.EndUpdate();
  EXPECT_EQ(f.host.Events, (std::vector<std::string>{"scrollbars", "caret", "selection", "data"}));
  ASSERT_EQ(f.host.Invalidated.size(), 1u);
  EXPECT_EQ(f.host.Invalidated[0], (TRect{0, 0, 400, 160}));
  // The view painted it at once through the canvas.
  EXPECT_EQ(Row(f.canvas, 0), (std::vector<std::string>{"n:x@0", "sel:abc@8", "selbreak:\xC2\xB6@32"}));
  EXPECT_EQ(Row(f.canvas, 16), (std::vector<std::string>{"n:def@0"}));
}

TEST(EditorTextPaint, PageStartsFollowPageLengthAndFormFeeds) {
  TEngineFixture f;
  std::string text;
  for (int i = 0; i < 25; ++i)
    text += (i == 4 ? "\fline\n" : "line\n");
  f.SetText(text);  // 26 lines, a form feed starts line 4
  EXPECT_EQ(f.engine.GetPageStarts(), (std::vector<int32_t>{0, 4, 14, 24}));
}

TEST(EditorTextPaint, PaintingLinesFromAGivenTopRestoresTheTopLine) {
  TEngineFixture f;
  f.SetText("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
  f.canvas.Clear();
  f.engine.PaintLinesFrom(11, 12);
  EXPECT_EQ(Row(f.canvas, 0), (std::vector<std::string>{"n:11@0"}));
  EXPECT_EQ(Row(f.canvas, 16), (std::vector<std::string>{"n:12@0"}));
  EXPECT_EQ(f.engine.GetTopLine(), 0);
}

TEST(EditorTextPaint, AClonePaintsASnapshotForItsOwnView) {
  TEngineFixture f;
  f.engine.SetWordWrap(7);
  f.engine.SetShowSpaces(true);
  f.SetText("ab cd ef gh\nsecond");
  f.engine.SetCaretPos(3);
  f.engine.SetSelection(3, 5, false);

  test::TFakeViewHost printerHost;
  printerHost.Area = {0, 0, 400, 160};
  TRecordingCanvas printerCanvas;
  auto clone = f.engine.CloneForView(&printerHost, f.engine.Measurer(), &printerCanvas);
  EXPECT_EQ(clone->Lines().Entries(), f.engine.Lines().Entries());
  EXPECT_EQ(clone->GetSelStart(), 3);
  EXPECT_EQ(clone->GetSelEnd(), 5);
  EXPECT_TRUE(clone->ShowSpaces());

  // Edits of the original leave the clone's text and layout as they were, and the clone edits nothing.
  const auto entries = clone->Lines().Entries();
  f.engine.InsertText("inserted ");
  EXPECT_EQ(clone->Lines().Entries(), entries);
  EXPECT_FALSE(clone->InsertText("x"));
  EXPECT_EQ(clone->LineText(0), "ab cd ");

  clone->PaintRect(printerHost.Area);
  EXPECT_EQ(Row(printerCanvas, 0), (std::vector<std::string>{"n:ab·@0", "sel:cd@24", "n:·@40"}));
  EXPECT_TRUE(f.canvas.Row(0).empty());  // the original's canvas saw none of it
}

}  // namespace
}  // namespace velmora::editor
