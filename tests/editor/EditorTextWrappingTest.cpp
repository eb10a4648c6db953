// The engine's wrapping conversions: soft wrap into line breaks and back, justification, their undo steps
// with the word wrap of before, the selection as extent, progress and stopping on large texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "model/Errors.h"

namespace velmora::editor {
namespace {

using test::TEditingFixture;
using test::TEditState;
using TSteps = std::vector<std::string>;

const std::string kParagraphs =
    "The quick brown fox jumps over the lazy dog while a well-known cat watches it from the wall.\n"
    "\n"
    "Short one.\n"
    "- a list item that is long enough to be wrapped at twenty columns\n"
    "\n"
    "Another paragraph follows here, with\ta TAB and some more words to wrap.";

std::vector<std::string> Lines(const std::string& text, const std::string& lineBreak = "\n") {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t found; (found = text.find(lineBreak, start)) != std::string::npos;
       start = found + lineBreak.size())
    lines.push_back(text.substr(start, found - start));
  lines.push_back(text.substr(start));
  return lines;
}

TEST(EditorTextWrapping, SoftWrapBecomesLineBreaksInOneStepThatBringsTheWrapBack) {
  TEditingFixture f;
  f.SetText(kParagraphs);
  f.engine.SetWordWrap(20);
  f.Select(4, 9);
  const std::vector<std::string> shown = f.DisplayLines();
  const TEditState before = f.State();

  ASSERT_TRUE(f.engine.WrapToLineBreaks(false));
  EXPECT_EQ(f.engine.WordWrap(), 0);
  // Each display line is now a paragraph of its own, with the blank it was wrapped after still at its end;
  // the text's dominant break (LF) went in.
  std::vector<std::string> paragraphs;
  for (const std::string& line : shown)
    paragraphs.push_back(line.substr(line.find('|') == 1 ? 2 : 0));
  EXPECT_EQ(Lines(f.Text()), paragraphs);
  EXPECT_EQ(f.Text().find('\r'), std::string::npos);
  EXPECT_EQ(f.engine.CaretPos(), 0);
  EXPECT_FALSE(f.engine.HasSelection());
  EXPECT_EQ(f.DataSteps(), (TSteps{"wrapping to line breaks"}));
  EXPECT_EQ(f.undo.UndoItem(f.undo.UndoCount() - 1)->GetDescription(),
            "inserting a line break at each word wrapping position");
  const TEditState after = f.State();

  f.undo.Undo();
  EXPECT_EQ(f.State(), before);  // text, caret, selection, and the display lines wrapped at 20 again
  EXPECT_EQ(f.engine.WordWrap(), 20);
  EXPECT_FALSE(f.data.Modified());
  f.undo.Redo();
  EXPECT_EQ(f.State(), after);
  EXPECT_EQ(f.engine.WordWrap(), 0);
}

TEST(EditorTextWrapping, ReflowTurnsTheLineBreaksBackIntoTheParagraphs) {
  TEditingFixture f;
  const std::string original =
      "The quick brown fox jumps over the lazy dog while a well-known cat watches it from the wall.\n"
      "\n"
      "Another paragraph follows here, with some more words to wrap at the width.";
  f.SetText(original);
  f.engine.SetWordWrap(20);
  ASSERT_TRUE(f.engine.WrapToLineBreaks(false));
  ASSERT_NE(f.Text(), original);
  ASSERT_TRUE(f.engine.LineBreaksToWrap());
  EXPECT_EQ(f.Text(), original);
  EXPECT_EQ(f.engine.WordWrap(), 0);  // reflowing leaves the wrap setting alone
  EXPECT_EQ(f.DataSteps(), (TSteps{"wrapping to line breaks", "line breaks to wrapping"}));
  f.undo.Undo();
  EXPECT_EQ(Lines(f.Text()).size(), 10u);
}

TEST(EditorTextWrapping, LimitingWithJustifyFillsEveryLineButTheLastOfABlock) {
  TEditingFixture f;
  std::string paragraph;
  for (int i = 0; i < 30; ++i)
    paragraph += i % 3 == 0 ? "justification " : i % 3 == 1 ? "of a " : "paragraph, ";
  paragraph += "end.";
  f.SetText(paragraph);
  const TEditState before = f.State();
  f.engine.SetWordWrap(20);
  ASSERT_TRUE(f.engine.WrapToLineBreaks(true));

  const std::vector<std::string> lines = Lines(f.Text(), "\r\n");  // a text without breaks takes CR LF
  ASSERT_GT(lines.size(), 10u);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string trimmed = lines[i];
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    SCOPED_TRACE(lines[i]);
    if (trimmed.find(' ') != std::string::npos && trimmed.size() >= 16) {
      EXPECT_EQ(lines[i].size(), 20u);
      EXPECT_NE(lines[i].back(), ' ');
    }
  }
  EXPECT_EQ(f.DataSteps(), (TSteps{"wrapping to line breaks", "justifying text"}));
  f.undo.Undo();  // the justification first
  EXPECT_EQ(f.DataSteps(), (TSteps{"wrapping to line breaks"}));
  EXPECT_EQ(f.engine.WordWrap(), 0);
  f.undo.Undo();  // then the conversion, with the wrap of before
  EXPECT_EQ(f.Text(), paragraph);
  EXPECT_EQ(f.engine.WordWrap(), 20);
  f.engine.SetWordWrap(0);
  EXPECT_EQ(f.State(), before);
}

TEST(EditorTextWrapping, WindowWrapIsJustifiedToTheWidestLineAndComesBackOnUndo) {
  TEditingFixture f;  // 400 pixels of 8-pixel characters: 50 columns
  f.SetText(kParagraphs);
  f.engine.SetWordWrap(-1);
  ASSERT_TRUE(f.engine.WrapToLineBreaks(true));
  EXPECT_EQ(f.engine.WordWrap(), 0);
  size_t widest = 0;
  for (const std::string& line : Lines(f.Text()))
    widest = std::max(widest, line.size());
  EXPECT_LE(widest, 50u);
  EXPECT_EQ(Lines(f.Text())[0].size(), widest);  // the first line of the long paragraph was widened
  f.UndoAll();
  EXPECT_EQ(f.Text(), kParagraphs);
  EXPECT_EQ(f.engine.WordWrap(), -1);
}

TEST(EditorTextWrapping, CrLfTextsKeepCrLf) {
  TEditingFixture f;
  f.SetText("aaaa bbbb cccc dddd eeee ffff gggg hhhh\r\n\r\nshort\r\n");
  f.engine.SetWordWrap(12);
  ASSERT_TRUE(f.engine.WrapToLineBreaks(true));
  EXPECT_EQ(f.Text(), "aaaa    bbbb\r\ncccc    dddd\r\neeee    ffff\r\ngggg hhhh\r\n\r\nshort\r\n");
  ASSERT_TRUE(f.engine.LineBreaksToWrap());
  EXPECT_EQ(f.Text(), "aaaa    bbbb cccc    dddd eeee    ffff gggg hhhh\r\n\r\nshort\r\n");
}

TEST(EditorTextWrapping, TheSelectionLimitsTheRewriteToItsParagraphsAndIsKeptOverThem) {
  TEditingFixture f;
  const std::string first = "first aaaa bbbb cccc dddd\n";
  const std::string second = "second aaaa bbbb cccc dddd\n";
  const std::string third = "third aaaa bbbb cccc dddd";
  f.SetText(first + second + third);
  f.engine.SetWordWrap(12);
  // From inside the second paragraph to the start of the third: only the second is rewritten.
  const int32_t secondStart = static_cast<int32_t>(first.size());
  const int32_t thirdStart = secondStart + static_cast<int32_t>(second.size());
  f.Select(secondStart + 3, thirdStart);
  const TEditState before = f.State();
  ASSERT_TRUE(f.engine.WrapToLineBreaks(false, TRewriteExtent::Selection));
  const std::string converted = "second aaaa \nbbbb cccc \ndddd\n";
  EXPECT_EQ(f.Text(), first + converted + third);
  EXPECT_EQ(f.engine.GetSelStart(), secondStart);
  EXPECT_EQ(f.engine.GetSelEnd(), secondStart + static_cast<int32_t>(converted.size()) - 1);
  EXPECT_EQ(f.engine.CaretPos(), f.engine.GetSelEnd());

  // Justifying the same selection: the paragraph after it is not blank, so its last line is filled too.
  ASSERT_TRUE(f.engine.Justify(12, TRewriteExtent::Selection));
  EXPECT_EQ(f.Text(), first + "second  aaaa\nbbbb    cccc\ndddd\n" + third);
  f.undo.Undo();
  f.undo.Undo();
  EXPECT_EQ(f.State(), before);
  EXPECT_EQ(f.engine.WordWrap(), 12);
  f.RedoAll();
  EXPECT_EQ(f.Text(), first + "second  aaaa\nbbbb    cccc\ndddd\n" + third);
  EXPECT_EQ(f.engine.GetSelStart(), secondStart);

  // Without a selection the extent is the whole text.
  f.Place(0);
  ASSERT_TRUE(f.engine.LineBreaksToWrap(TRewriteExtent::Selection));
  // Three quarters of the average line (82 bytes on 5 lines) is 12: only "dddd" is a short last line.
  EXPECT_EQ(f.Text(), "first aaaa bbbb cccc dddd second  aaaa bbbb    cccc dddd\n" + third);
}

TEST(EditorTextWrapping, JustifyExpandsTabsByTheEnginesTabWidth) {
  TEditingFixture f;
  f.engine.SetTabWidth(4);
  f.SetText("\taaaa bbbb\nend");
  ASSERT_TRUE(f.engine.Justify(16));
  EXPECT_EQ(f.Text(), "    aaaa    bbbb\nend");  // the indent stays four columns wide
  EXPECT_EQ(f.DataSteps(), (TSteps{"justifying text"}));
  EXPECT_EQ(f.undo.UndoItem(0)->GetDescription(),
            "justifying the text between both the left and the right margin");
}

TEST(EditorTextWrapping, NothingToChangeRecordsNothing) {
  TEditingFixture f;
  f.SetText("short\n\nlines");
  EXPECT_TRUE(f.engine.WrapToLineBreaks(false));  // no soft wrap and word wrap already off
  EXPECT_TRUE(f.engine.LineBreaksToWrap());
  EXPECT_TRUE(f.engine.Justify(72));
  EXPECT_EQ(f.DataSteps(), TSteps{});
  EXPECT_FALSE(f.data.Modified());
}

TEST(EditorTextWrapping, ReadOnlyTextsAreNotRewritten) {
  TEditingFixture f;
  f.SetText("aaaa bbbb cccc dddd eeee");
  f.engine.SetWordWrap(10);
  f.engine.SetReadOnly(true);
  EXPECT_FALSE(f.engine.WrapToLineBreaks(true));
  EXPECT_FALSE(f.engine.LineBreaksToWrap());
  EXPECT_FALSE(f.engine.Justify(30));
  EXPECT_EQ(f.Text(), "aaaa bbbb cccc dddd eeee");
  EXPECT_EQ(f.engine.WordWrap(), 10);
}

TEST(EditorTextWrapping, ATextThatCannotGrowEnoughIsLeftAsItWas) {
  TEditingFixture f;
  const std::string text = "aaaa bbbb cccc dddd eeee ffff gggg hhhh\nend";
  f.SetText(text);
  f.engine.SetWordWrap(10);
  f.Select(2, 5);
  const TEditState before = f.State();
  // Room for two of the four line breaks: the later ones go in first, then the text refuses the next.
  f.data.SetMaxSizeForTesting(static_cast<int32_t>(text.size()) + 2);
  EXPECT_THROW(f.engine.WrapToLineBreaks(false), EVelmoraError);
  EXPECT_EQ(f.State(), before);
  EXPECT_EQ(f.engine.WordWrap(), 10);
  EXPECT_EQ(f.undo.UndoCount(), 0u);
}

// About 2 MB of wrapped prose: large enough for the progress display.
std::string LargeText() {
  std::string text;
  while (text.size() < (2u << 20))
    text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt.\n\n";
  return text;
}

TEST(EditorTextWrapping, LargeTextsReportProgressAndStoppingLeavesThemAsTheyWere) {
  TEditingFixture f;
  const std::string text = LargeText();
  f.SetText(text);
  f.engine.SetWordWrap(40);
  f.Select(10, 20);
  const TEditState before = f.State();

  // A full run, to count the reports: the first half reads the text, the second changes it.
  f.host.Events.clear();
  f.host.ProgressUpdates = 0;
  ASSERT_TRUE(f.engine.WrapToLineBreaks(false));
  const int updates = f.host.ProgressUpdates;
  EXPECT_GT(updates, 20);
  EXPECT_NE(std::find(f.host.Events.begin(), f.host.Events.end(),
                      "progress start " + std::to_string(2 * text.size()) + " abortable"),
            f.host.Events.end());
  EXPECT_EQ(std::count(f.host.Events.begin(), f.host.Events.end(), "progress stop"), 1);
  f.undo.Undo();
  ASSERT_TRUE(f.State() == before);  // (a failure would print megabytes)
  f.undo.Clear();

  // Stopped while reading, and while changing (near the end of the changes): nothing changed, no step.
  // Only the conversion is stopped; laying out the lines again afterwards is a job of its own.
  f.host.CancelJob = 3001;
  for (const int stopAfter : {1, updates - 2}) {
    SCOPED_TRACE(stopAfter);
    f.host.ProgressUpdates = 0;
    f.host.CancelAfterUpdates = stopAfter;
    EXPECT_FALSE(f.engine.WrapToLineBreaks(false));
    EXPECT_TRUE(f.State() == before);
    EXPECT_EQ(f.engine.WordWrap(), 40);
    EXPECT_FALSE(f.data.Modified());
    EXPECT_EQ(f.undo.UndoCount(), 0u);
  }
  f.host.CancelAfterUpdates = -1;
}

TEST(EditorTextWrapping, JustifyAndReflowStopWhileReadingOrChanging) {
  TEditingFixture f;
  std::string text;
  while (text.size() < (2u << 20))
    text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt.\n";
  f.SetText(text);
  f.Select(10, 20);
  const TEditState before = f.State();
  f.host.CancelJob = -1;
  const std::function<bool()> conversions[] = {[&f] { return f.engine.Justify(100); },
                                               [&f] { return f.engine.LineBreaksToWrap(); }};
  for (const auto& convert : conversions) {
    f.host.CancelAfterUpdates = -1;
    f.host.ProgressUpdates = 0;
    ASSERT_TRUE(convert());
    ASSERT_FALSE(f.Text() == text);
    const int updates = f.host.ProgressUpdates;
    f.undo.Undo();
    f.undo.Clear();
    ASSERT_TRUE(f.State() == before);
    for (const int stopAfter : {1, updates / 4, updates - 2}) {
      SCOPED_TRACE(stopAfter);
      f.host.ProgressUpdates = 0;
      f.host.CancelAfterUpdates = stopAfter;
      EXPECT_FALSE(convert());
      EXPECT_TRUE(f.State() == before);
      EXPECT_EQ(f.undo.UndoCount(), 0u);
    }
  }
  f.host.CancelAfterUpdates = -1;
}

TEST(EditorTextWrapping, LimitLineLengthLeavesTheWordWrapAsItWas) {
  for (const int wrap : {-1, 0, 30}) {
    SCOPED_TRACE(wrap);
    TEditingFixture f;
    f.SetText(kParagraphs);
    f.engine.SetWordWrap(wrap);
    const TEditState before = f.State();
    for (const bool justify : {false, true}) {
      ASSERT_TRUE(f.engine.LimitLineLength(20, justify));
      for (const std::string& line : Lines(f.Text()))
        EXPECT_LE(line.size(), 20u) << line;
      EXPECT_EQ(f.engine.WordWrap(), wrap);  // not the limit of 20 the command laid the text out at
      while (f.undo.UndoCount() > 0)
        f.undo.Undo();
      EXPECT_EQ(f.engine.WordWrap(), wrap);
      EXPECT_EQ(f.State(), before);
      f.undo.Redo();
      EXPECT_EQ(f.engine.WordWrap(), wrap);
      f.undo.Undo();
    }
    // Lines already within the limit: nothing to rewrite, and the wrap is still the user's.
    f.SetText("short\nlines\n");
    EXPECT_TRUE(f.engine.LimitLineLength(20, false));
    EXPECT_EQ(f.engine.WordWrap(), wrap);
    EXPECT_FALSE(f.engine.LimitLineLength(0, false));
  }
}

TEST(EditorTextWrapping, StoppingAnyPartOfLimitLineLengthTakesTheWholeCommandBack) {
  TEditingFixture f;
  f.SetText(LargeText());
  f.Select(10, 20);
  const TEditState before = f.State();
  // The layout at the limit (job 1), the conversion (3001) and the justification after it (3002).
  for (const int job : {1, 3001, 3002}) {
    SCOPED_TRACE(job);
    f.host.CancelJob = job;
    f.host.CancelAfterUpdates = 1;
    f.host.ProgressUpdates = 0;
    EXPECT_FALSE(f.engine.LimitLineLength(40, true));
    EXPECT_TRUE(f.State() == before);
    EXPECT_EQ(f.engine.WordWrap(), 0);
    EXPECT_EQ(f.undo.UndoCount(), 0u);
    EXPECT_EQ(f.undo.RedoCount(), 0u);
  }
  f.host.CancelJob = -1;
  f.host.CancelAfterUpdates = -1;
}

}  // namespace
}  // namespace velmora::editor
