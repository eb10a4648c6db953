// The case and reformatting commands on an editor: what text each takes (selection, widened selection,
// whole text), that each is one undo step with its caption which undoes and redoes exactly, the captions of
// inserting files, and the Limit Line Length command with its remembered choice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "HexFixture.h"
#include "commands/TextTransformCommands.h"

namespace velmora::commands {
namespace {

using editor::test::TEditingFixture;
using editor::test::TEditState;
using TSteps = std::vector<std::string>;

// A negative offset can never be a text position, so this value tells a row to place only a caret
// instead of selecting, and tells the check to expect no selection afterwards.
constexpr int32_t kNoSelection = -1;

// One conversion case; the expected selection is given as lower and upper bound because the check
// compares the smaller and larger end, so it does not matter which end the engine keeps as anchor.
struct TConvertRow {
  const char* Name;
  TTextConversion Conversion;
  std::string Text;
  int32_t SelStart;  // kNoSelection: the caret at SelEnd
  int32_t SelEnd;
  std::string Expected;
  int32_t ExpectedSelStart;  // kNoSelection: no selection, the caret where it was
  int32_t ExpectedSelEnd;
  const char* Caption;
};

// Each row sets text and caret or selection, snapshots the editor, converts, checks text,
// selection and the single undo step with its caption, then requires undo to restore the first
// snapshot and redo the second.
TEST(TextTransformCommands, EachConversionIsOneStepThatUndoesAndRedoesExactly) {
  using C = TTextConversion;
  const TConvertRow rows[] = {
      {"upper, whole text", C::UpperCase, "Hello wörld\r\nstraße", kNoSelection, 3, "HELLO WÖRLD\r\nSTRASSE",
       kNoSelection, 0, "upper case conversion"},
      {"upper, selection only", C::UpperCase, "hello wörld\nabc", 6, 12, "hello WÖRLD\nabc", 6, 12,
       "upper case conversion"},
      {"lower, Greek final sigma", C::LowerCase, "ΟΔΟΣ\tΣΑΣ\n", kNoSelection, 0, "οδος\tσας\n", kNoSelection,
       0, "lower case conversion"},
      {"lower, invalid byte kept", C::LowerCase,
       "AB\xff"
       "CD",
       kNoSelection, 5,
       "ab\xff"
       "cd",
       kNoSelection, 0, "lower case conversion"},
      {"initial caps widens to whole words", C::InitialCaps, "hello WORLD-wide x", 8, 9, "hello World-wide x",
       6, 11, "initial caps conversion"},
      {"initial caps, whole text", C::InitialCaps, "HELLO wORLD-wide o'neil 3rd x/y a;b", kNoSelection, 0,
       "Hello World-Wide O'neil 3rd X/y A;b", kNoSelection, 0, "initial caps conversion"},
      {"invert", C::InvertCase, "Hello Σ ΟΔΟΣ", kNoSelection, 0, "hELLO σ οδος", kNoSelection, 0,
       "case inversion"},
      {"unquote widens to whole lines", C::RemoveQuotes, "> > Hi\r\n  :| there\r\n> rest", 3, 4,
       "Hi\r\n  :| there\r\n> rest", 0, 4, "remove quote characters"},
      {"unquote, whole text", C::RemoveQuotes, "> > Hi\n  :| there", kNoSelection, 0, "Hi\nthere",
       kNoSelection, 0, "remove quote characters"},
      {"trim paragraphs with CR LF", C::TrimParagraphs, "a  \r\n\t b \r\nc \r\n", kNoSelection, 0,
       "a\r\nb\r\nc\r\n", kNoSelection, 0, "trim paragraphs"},
      {"trim paragraphs of the selected lines", C::TrimParagraphs, " a \n b \n c ", 4, 5, " a \nb\n c ", 4, 6,
       "trim paragraphs"},
      {"trim ignores the selection", C::Trim, "\r\n  two words \r\n\r\n", 3, 6, "two words", kNoSelection, 0,
       "trim clip"},
  };
  // A fresh fixture per row keeps one row's undo history and selection from leaking into the next.
  for (const TConvertRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TEditingFixture f;
    f.SetText(row.Text);
    if (row.SelStart == kNoSelection)
      f.Place(row.SelEnd);
    else
      f.Select(row.SelStart, row.SelEnd);
    // Taken after the caret or selection is placed, so undo must also bring back the selection,
    // not just the text.
    const TEditState before = f.State();

    EXPECT_TRUE(ConvertText(f.engine, row.Conversion, ""));
    EXPECT_EQ(f.Text(), row.Expected);
    if (row.ExpectedSelStart == kNoSelection) {
      EXPECT_FALSE(f.engine.HasSelection());
      // With no selection the caret stays where it was but cannot lie past the new end; for the
      // trim row the text shrinks to "two words", nine bytes, so the caret is cut to at most 9.
      EXPECT_EQ(f.engine.CaretPos(), std::min(before.Caret, static_cast<int32_t>(row.Expected.size())));
    } else {
      EXPECT_EQ(std::min(f.engine.GetSelStart(), f.engine.GetSelEnd()), row.ExpectedSelStart);
      EXPECT_EQ(std::max(f.engine.GetSelStart(), f.engine.GetSelEnd()), row.ExpectedSelEnd);
    }
    // Exactly one data step is expected per conversion, whatever the text, named by the row's
    // caption.
    EXPECT_EQ(f.DataSteps(), (TSteps{row.Caption}));
    const TEditState after = f.State();

    f.undo.Undo();
    EXPECT_EQ(f.State(), before);
    f.undo.Redo();
    EXPECT_EQ(f.State(), after);
  }
}

TEST(TextTransformCommands, AColumnSelectionIsConvertedAsABlock) {
  TEditingFixture f;
  f.SetText("abc\ndef\nghi");
  // Offsets 1 and 10 are the b of the first line and the i of the last, so the column block covers
  // b, e and h, the middle character of each line.
  f.Select(1, 10, true);  // the middle column of the three lines
  const TEditState before = f.State();
  ASSERT_TRUE(ConvertText(f.engine, TTextConversion::UpperCase, ""));
  EXPECT_EQ(f.Text(), "aBc\ndEf\ngHi");
  EXPECT_TRUE(f.engine.HasSelection());
  f.undo.Undo();
  EXPECT_EQ(f.State(), before);
}

TEST(TextTransformCommands, DescriptionQuotesTheFirstFiftyCharactersOfTheSelection) {
  TEditingFixture f;
  // Sixty-one characters: 26 letters, CR LF, 26 letters and seven digits; the first fifty are 26
  // letters, the line break and 22 letters, and the quote drops the line break, giving 48 shown
  // letters and then the dots.
  const std::string sixty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456";
  // Text after the selection shows that the description quotes only the selected part.
  f.SetText(sixty + " tail \r\n");
  f.Select(0, static_cast<int32_t>(sixty.size()));
  ASSERT_TRUE(ConvertText(f.engine, TTextConversion::LowerCase, ""));
  const editor::TUndoItem* step = f.undo.UndoItem(f.undo.UndoCount() - 1);
  EXPECT_EQ(step->GetDescription(),
            "convert selection \"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUV...\" to lower case");
  // With only a caret, Trim's description quotes no text.
  f.Place(0);
  ASSERT_TRUE(ConvertText(f.engine, TTextConversion::Trim, ""));
  EXPECT_EQ(f.undo.UndoItem(f.undo.UndoCount() - 1)->GetDescription(), "trimming the clip");
}

TEST(TextTransformCommands, NothingHappensOnAnEmptyReadOnlyOrUnchangedText) {
  TEditingFixture f;
  // An empty editor gives nothing to convert: false and no undo step.
  EXPECT_FALSE(ConvertText(f.engine, TTextConversion::UpperCase, ""));
  EXPECT_EQ(f.undo.UndoCount(), 0u);

  f.SetText("ALREADY UPPER");
  f.Place(4);
  const TEditState before = f.State();
  EXPECT_FALSE(ConvertText(f.engine, TTextConversion::UpperCase, ""));
  // The text has no surrounding white space, so trimming changes nothing either.
  EXPECT_FALSE(ConvertText(f.engine, TTextConversion::Trim, ""));
  EXPECT_EQ(f.State(), before);  // the selection made for the conversion is gone again
  EXPECT_EQ(f.undo.UndoCount(), 0u);
  EXPECT_EQ(f.undo.RedoCount(), 0u);

  // A read-only editor refuses the conversion and keeps its text.
  f.engine.SetReadOnly(true);
  EXPECT_FALSE(ConvertText(f.engine, TTextConversion::LowerCase, ""));
  EXPECT_EQ(f.Text(), "ALREADY UPPER");
}

// The description takes only the file name from each path and joins several with commas and a
// final "and", while the caption stays the same for one file or many.
TEST(TextTransformCommands, InsertingFilesListsTheirNamesAsASentence) {
  TEditingFixture f;
  const struct {
    std::vector<std::string> Files;
    const char* Description;
  } rows[] = {
      {{"/home/u/a.txt"}, "inserting file a.txt"},
      {{"/home/u/a.txt", "b.txt"}, "inserting files a.txt and b.txt"},
      {{"/x/a.txt", "/x/b.txt", "/y/c d.txt"}, "inserting files a.txt, b.txt and c d.txt"},
  };
  for (const auto& row : rows) {
    const TUndoTextOpen step(f.engine, row.Files);
    EXPECT_EQ(step.GetCaption(), "insert file");
    EXPECT_EQ(step.GetDescription(), row.Description);
  }
}

// A dispatcher in a state that enables the text commands: the Clipboard page's editor holds text.
struct TTextDispatcher : TCommandDispatcher {
  // The state source is asked afresh on each dispatch; Clipboard page with text is enough to
  // enable every text command.
  TTextDispatcher() {
    SetStateSource([] {
      TCommandState state;
      state.Page = shell::TPageKind::Clipboard;
      state.ClipboardEditorHasText = true;
      return state;
    });
  }
};

// A main window whose active editor and dialog answers the test chooses.
class TTransformWindowFake : public TTransformWindow {
 public:
  // Editor null stands for a page without an editor, Answer unset for Cancel, and Asked records
  // the initial value each dialog was opened with.
  editor::TQvViewableEditor* Editor = nullptr;
  std::optional<TLineLimit> Answer;
  std::vector<TLineLimit> Asked;

  editor::TQvViewableEditor* GetActiveEditor() override { return Editor; }
  std::optional<TLineLimit> AskLineLimit(const TLineLimit& initial) override {
    Asked.push_back(initial);
    return Answer;
  }
};

const std::string kLongParagraph =
    "The quick brown fox jumps over the lazy dog while a well-known cat watches it from the wall.";

// A cancelled dialog leaves the remembered choice untouched, so the second dialog still opens with
// the default; only the accepted 30-column justified answer becomes the initial value of the
// third.
TEST(TextTransformCommands, LimitLineLengthAsksWithTheLastChoiceOfTheRun) {
  TEditingFixture f;
  f.SetText(kLongParagraph);
  f.engine.SetWordWrap(-1);
  TTransformWindowFake window;
  window.Editor = &f.engine;
  TTextTransformCommands commands(window);
  TTextDispatcher dispatcher;
  commands.RegisterWith(dispatcher);

  window.Answer = std::nullopt;  // Cancel
  EXPECT_EQ(dispatcher.Execute(TActionId::FormatLimitLine), TRunResult::Ran);
  EXPECT_EQ(f.Text(), kLongParagraph);

  window.Answer = TLineLimit{30, true};
  dispatcher.Execute(TActionId::FormatLimitLine);
  // Limiting line length is two undo steps: the wrapped lines become real line breaks, then the
  // lines are justified.
  EXPECT_EQ(f.DataSteps(), (TSteps{"wrapping to line breaks", "justifying text"}));
  // The wrap setting made before the run must come back unchanged after both steps.
  EXPECT_EQ(f.engine.WordWrap(), -1);
  // The first line fills exactly 30 columns plus CR LF, 32 bytes: five words of 21 letters get 9
  // spaces spread over four gaps as 2, 3, 2 and 2.
  EXPECT_EQ(f.Text().substr(0, 32), "The  quick   brown  fox  jumps\r\n");  // justified to 30 columns

  window.Answer = TLineLimit{5000, false};  // beyond the range: the longest allowed line
  dispatcher.Execute(TActionId::FormatLimitLine);
  EXPECT_EQ(window.Asked, (std::vector<TLineLimit>{TLineLimit{}, TLineLimit{}, TLineLimit{30, true}}));
  EXPECT_EQ(commands.LastLineLimit(), (TLineLimit{TLineLimit::kMost, false}));
}

// A hex editor holds binary data, so none of the four commands asks the line-limit dialog, changes
// the bytes or adds an undo step.
TEST(TextTransformCommands, ABinaryClipGetsNoDialogAndNoChange) {
  editor::test::THexFixture hex;
  hex.data.SetText("ab cd");
  TTransformWindowFake window;
  window.Editor = &hex.engine;
  window.Answer = TLineLimit{};
  TTextTransformCommands commands(window);
  TTextDispatcher dispatcher;
  commands.RegisterWith(dispatcher);
  for (const TActionId id :
       {TActionId::FormatLimitLine, TActionId::FormatReflow, TActionId::CaseUpper, TActionId::FormatTrim})
    dispatcher.Execute(id);
  EXPECT_TRUE(window.Asked.empty());
  EXPECT_EQ(hex.data.Text(), "ab cd");
  EXPECT_EQ(hex.undo.UndoCount(), 0u);
}

TEST(TextTransformCommands, TheCommandsRunOnTheActiveEditor) {
  TEditingFixture f;
  f.SetText("first line that is long\nsecond line\n\n> quoted");
  TTransformWindowFake window;
  window.Editor = &f.engine;
  TTextTransformCommands commands(window);
  TTextDispatcher dispatcher;
  commands.RegisterWith(dispatcher);
  // All nine text commands must be registered by the one RegisterWith call.
  for (const TActionId id : {TActionId::CaseUpper, TActionId::CaseLower, TActionId::CaseInitial,
                             TActionId::CaseInvert, TActionId::FormatReflow, TActionId::FormatUnquote,
                             TActionId::FormatTrimParas, TActionId::FormatTrim, TActionId::FormatLimitLine})
    EXPECT_TRUE(dispatcher.IsRegistered(id));
  // Order matters: upper case first, then unquoting strips "> " from the last line, then reflow
  // joins the first two lines with a space while the blank line keeps the paragraphs apart.
  dispatcher.Execute(TActionId::CaseUpper);
  dispatcher.Execute(TActionId::FormatUnquote);
  dispatcher.Execute(TActionId::FormatReflow);
  EXPECT_EQ(f.Text(), "FIRST LINE THAT IS LONG SECOND LINE\n\nQUOTED");
  EXPECT_EQ(f.DataSteps(),
            (TSteps{"upper case conversion", "remove quote characters", "line breaks to wrapping"}));
  // The dispatcher's state still enables the command, so it reports Ran even though there is no
  // editor for it to act on.
  window.Editor = nullptr;  // a page without an editor
  EXPECT_EQ(dispatcher.Execute(TActionId::CaseLower), TRunResult::Ran);
}

}  // namespace
}  // namespace velmora::commands
