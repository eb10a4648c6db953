// The paste keystroke table: its stored text, the entries a typo spoils, and the lookup by window class.
#include "shell/PasteKeystrokes.h"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

using platform::kShortCutCtrl;
using platform::kShortCutShift;

// Besides the clean parse, formatting the parsed table and reparsing it gives the same text again.
// The lookup ignores letter case in the window class, as XTerm, xterm and KONSOLE show. A class
// with no entry, the empty one included, falls back to Ctrl+V.
TEST(PasteKeystrokes, TheDefaultTableReadsWithoutProblemsAndGivesTerminalsTheirKeys) {
  std::vector<std::string> problems;
  const std::vector<TPasteKeystroke> table = ParsePasteKeystrokes(kDefaultPasteKeystrokes, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(FormatPasteKeystrokes(table),
            FormatPasteKeystrokes(ParsePasteKeystrokes(FormatPasteKeystrokes(table))));
  struct TCase {
    const char* Class;
    platform::TShortCut Keystroke;
  };
  const TCase cases[] = {{"XTerm", kShortCutShift | 0x2D},
                         {"xterm", kShortCutShift | 0x2D},
                         {"Gnome-terminal", kShortCutCtrl | kShortCutShift | 'V'},
                         {"KONSOLE", kShortCutCtrl | kShortCutShift | 'V'},
                         {"Gedit", kShortCutCtrl | 'V'},
                         {"", kShortCutCtrl | 'V'}};
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Class);
    EXPECT_EQ(PasteKeystrokeFor(table, each.Class), each.Keystroke);
  }
}

// Entries split at ';', and spaces around names and keys are trimmed. An empty entry between two
// semicolons is skipped silently. An entry without '=', with an empty name or with an unknown key
// is left out and named in problems exactly as written.
TEST(PasteKeystrokes, SpoiltEntriesAreLeftOutAndNamed) {
  std::vector<std::string> problems;
  const std::vector<TPasteKeystroke> table = ParsePasteKeystrokes(
      " Foot = Ctrl+Shift+V ;;noequals;=Ctrl+V;Bad=Ctrl+Nothing;Ok=Shift+Insert", &problems);
  EXPECT_EQ(table, (std::vector<TPasteKeystroke>{{"Foot", kShortCutCtrl | kShortCutShift | 'V'},
                                                 {"Ok", kShortCutShift | 0x2D}}));
  EXPECT_EQ(problems, (std::vector<std::string>{"noequals", "=Ctrl+V", "Bad=Ctrl+Nothing"}));
  // Without a problems list the call still works, and empty text gives an empty table.
  EXPECT_TRUE(ParsePasteKeystrokes("").empty());
}

}  // namespace
}  // namespace velmora::shell
