// A long fixed pseudo-random run of editing operations on small texts with every kind of break, UTF-8 and
// invalid bytes, tabs and page breaks: each operation must undo and redo exactly, a text change without an
// undo step is a fault, and at the end the whole history must undo back to the start and redo to the end,
// also when tab width and word wrap changed in between. After every operation, undo and redo the caret,
// the selection's ends and the block anchor stand on character boundaries, never between a CR and its LF,
// and a line break the editor adds always adds a line.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EditingFixture.h"

namespace velmora::editor {
namespace {

using test::TEditingFixture;
using test::TEditState;

// Where the caret or a selection end stands inside a UTF-8 sequence or between a CR and its LF; -1 when
// nowhere.
int32_t OffBoundary(const TEditingFixture& f) {
  const std::string text = f.Text();
  const TQvEditorText& e = f.engine;
  for (const int32_t p : {e.CaretPos(), e.GetSelStart(), e.GetSelEnd(), e.BlockAnchor()}) {
    if (p < 0 || p > static_cast<int32_t>(text.size()) || f.data.CharKind(p) == TQvEditorData::kTrailByte)
      return p;
    if (p > 0 && p < static_cast<int32_t>(text.size()) && text[p - 1] == '\r' && text[p] == '\n')
      return p;
  }
  return -1;
}

// The layout settings an undo or redo of the whole history runs under.
struct TLayout {
  int TabWidth = 8;
  int WordWrap = 0;
};

TLayout LayoutOf(const TEditingFixture& f) {
  return {f.engine.TabWidth(), f.engine.WordWrap()};
}

void ApplyLayout(TEditingFixture& f, const TLayout& layout) {
  f.engine.SetTabWidth(layout.TabWidth);
  f.engine.SetWordWrap(layout.WordWrap);
}

// mt19937 is specified bit for bit and reduced with %, so the run is the same everywhere.
class TRandomEdits {
 public:
  explicit TRandomEdits(uint32_t seed) : FRandom(seed) {}

  int32_t Below(int32_t bound) {
    return bound <= 0 ? 0 : static_cast<int32_t>(FRandom() % static_cast<uint32_t>(bound));
  }
  bool Coin() { return Below(2) == 0; }

  std::string Piece() {
    static const char* const kPieces[] = {"a",        "bc",           " ",    "\t", "\r\n", "\n", "\r",
                                          "\xC3\xA9", "\xE2\x82\xAC", "\xFF", "\f", "word", "  x"};
    return kPieces[Below(static_cast<int32_t>(std::size(kPieces)))];
  }
  std::string Text(int pieces) {
    std::string text;
    for (int i = 0; i < pieces; ++i)
      text += Piece();
    return text;
  }

  // Puts the caret and the selection somewhere and sets the options, all without recording.
  void Arrange(TEditingFixture& f) {
    f.engine.SetUndo(nullptr);
    const int32_t size = f.data.Size();
    f.engine.SetOverwrite(Below(4) == 0);
    uint8_t options = Coin() ? editUseTabChars : 0;
    if (Below(4) == 0)
      options |= editAutoIndent;
    if (Below(5) == 0)
      options |= editPersistentSelection;
    f.engine.SetOptions(options);
    f.engine.SetIndentSize(1 + Below(9));
    f.engine.SetCaretPos(Below(size + 1));
    if (Coin())
      f.engine.SetSelection(Below(size + 1), f.engine.CaretPos(), Below(3) == 0);
    else
      f.engine.SetSelection(f.engine.CaretPos(), f.engine.CaretPos(), false);
    if (Below(5) == 0)
      f.clipboard.PutClip(Clip());
    else
      f.clipboard.SetText({Text(1 + Below(4)), Below(3) == 0});
    f.engine.SetUndo(&f.undo);
  }

  TClipboardClip Clip() {
    TClipboardClip clip;
    clip.Kind = static_cast<uint8_t>(Coin() ? 3 : 0);
    clip.Indent = Coin();
    clip.Text = Text(2);
    clip.BeforeText = Text(1);
    clip.AfterText = Text(1);
    return clip;
  }

  // One operation, chosen and parametrised at random; Name tells which.
  void Operate(TEditingFixture& f, std::string& name) {
    TQvEditorText& e = f.engine;
    const int32_t size = f.data.Size();
    switch (Below(22)) {
      case 0:
        name = "type";
        e.TypeChar(Coin() ? "\xC3\xA9" : "\xE2\x82\xAC");
        break;
      case 1:
        name = "type a";
        e.TypeChar("a");
        break;
      case 2:
        name = "new line";
        ExpectOneMoreParagraph(f, [&] { e.NewLine(); });
        break;
      case 3:
        name = "page break";
        ExpectOneMoreParagraph(f, [&] { e.InsertPageBreak(); });
        break;
      case 4:
        name = "insert indented";
        e.InsertIndented(Text(3));
        break;
      case 5:
        name = "insert column block";
        e.InsertColumnBlock(Text(3));
        break;
      case 6:
        name = "tab";
        e.TabKey(Coin());
        break;
      case 7:
        name = "backspace";
        e.Backspace();
        break;
      case 8:
        name = "delete";
        e.DeleteChar();
        break;
      case 9:
        name = "delete line";
        e.DeleteLine();
        break;
      case 10:
        name = "delete selection";
        e.DeleteSelection();
        break;
      case 11:
        name = "delete to line start";
        e.DeleteToLineStart();
        break;
      case 12:
        name = "delete to line end";
        e.DeleteToLineEnd();
        break;
      case 13:
        name = "delete to word start";
        e.DeleteToWordStart();
        break;
      case 14:
        name = "delete to word end";
        e.DeleteToWordEnd();
        break;
      case 15:
        name = "duplicate line";
        e.DuplicateLine();
        break;
      case 16:
        name = "duplicate selection";
        e.DuplicateSelection(Below(size + 1));
        break;
      case 17:
        name = "move selection";
        e.MoveSelectionTo(Below(size + 1));
        break;
      case 18:
        name = "cut";
        e.CutToClipboard(Coin());
        break;
      case 19:
        name = "paste";
        e.Paste(Coin());
        break;
      case 20:
        name = "indent";
        e.IndentSelection();
        break;
      default:
        name = "outdent";
        e.OutdentSelection(1 + Below(8));
        break;
    }
  }

  // A line break added where nothing is selected, next to whatever bytes, adds one paragraph.
  static void ExpectOneMoreParagraph(TEditingFixture& f, const std::function<void()>& operation) {
    const bool plain = !f.engine.HasSelection();
    const int32_t before = f.engine.ParagraphCount();
    operation();
    if (plain) {
      EXPECT_EQ(f.engine.ParagraphCount(), before + 1) << "a break joined a lone CR or LF";
    }
  }

  // Tab width or word wrap changed, as the user changes them between edits.
  void ChangeLayout(TEditingFixture& f) {
    if (Coin())
      f.engine.SetTabWidth(1 + Below(8));
    else
      f.engine.SetWordWrap(Below(3) == 0 ? 0 : 3 + Below(6));
  }

  // A caret or selection move, recorded like the user's.
  void Move(TEditingFixture& f) {
    TQvEditorText& e = f.engine;
    switch (Below(5)) {
      case 0:
        e.SetCaretPos(Below(f.data.Size() + 1));
        break;
      case 1:
        e.MoveLeft(Coin(), Coin(), Below(3) == 0);
        break;
      case 2:
        e.MoveRight(Coin(), Coin(), Below(3) == 0);
        break;
      case 3:
        e.MoveDown(false, Coin(), Below(3) == 0, false);
        break;
      default:
        e.MoveUp(false, Coin(), Below(3) == 0, false);
        break;
    }
  }

 private:
  std::mt19937 FRandom;
};

TEST(EditingRandom, EveryOperationUndoesAndRedoesExactlyInAnyState) {
  TRandomEdits random(20261212);
  for (int round = 0; round < 10000; ++round) {
    TEditingFixture f;
    f.engine.SetWordWrap(random.Below(4) == 0 ? 6 : 0);
    f.SetText(random.Text(random.Below(12)));
    random.Arrange(f);
    const TEditState before = f.State();
    std::string name;
    random.Operate(f, name);
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << name << " from " << before);
    const TEditState after = f.State();
    ASSERT_EQ(OffBoundary(f), -1) << "after the operation: " << after;
    if (f.undo.UndoCount() == 0) {
      EXPECT_EQ(after.Text, before.Text) << "a change without an undo step";
      continue;
    }
    f.UndoAll();
    ASSERT_EQ(f.State(), before);
    f.RedoAll();
    ASSERT_EQ(f.State(), after);
  }
}

TEST(EditingRandom, ALongHistoryUndoesToTheStartAndRedoesToTheEndAcrossLayoutChanges) {
  TRandomEdits random(7);
  for (int run = 0; run < 100; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    TEditingFixture f;
    f.engine.SetWordWrap(random.Below(4) == 0 ? 6 : 0);
    f.SetText(random.Text(10));
    random.Arrange(f);
    const TEditState start = f.State();
    const TLayout startLayout = LayoutOf(f);
    std::string name;
    for (int step = 0; step < 80; ++step) {
      if (random.Coin())
        random.Move(f);
      if (random.Below(8) == 0)
        random.ChangeLayout(f);
      random.Operate(f, name);
      ASSERT_EQ(OffBoundary(f), -1) << "step " << step << ": " << name << " gave " << f.State();
    }
    const TEditState end = f.State();
    const TLayout endLayout = LayoutOf(f);
    ApplyLayout(f, startLayout);
    while (f.undo.UndoCount() > 0) {
      f.undo.Undo();
      ASSERT_EQ(OffBoundary(f), -1) << "undoing to " << f.State();
    }
    EXPECT_EQ(f.State(), start);
    ApplyLayout(f, endLayout);
    while (f.undo.RedoCount() > 0) {
      f.undo.Redo();
      ASSERT_EQ(OffBoundary(f), -1) << "redoing to " << f.State();
    }
    EXPECT_EQ(f.State(), end);
  }
}

}  // namespace
}  // namespace velmora::editor
