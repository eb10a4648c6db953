// velmora-cli hotkey, keys and window: command lines refused before any display is touched. The commands
// on a real desktop are the end-to-end tests' (tests/e2e/input.sh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRunner.h"

namespace velmora::tests {
namespace {

// Every line here must exit 2 with the usage on standard error and nothing on standard output.
// Each is refused by parsing alone, so no display is needed.
TEST(InputCli, BadCommandLinesAreRefusedWithTheUsage) {
  // The list covers missing and extra operands, unknown subcommands, malformed key names and
  // window ids, and options without a valid value.
  const std::vector<std::vector<std::string>> refused = {
      {"hotkey"},
      {"hotkey", "grab", "F5"},
      {"hotkey", "listen"},
      {"hotkey", "listen", "Ctrl+Hyper"},
      {"hotkey", "listen", "0x10000"},  // more than 16 bits
      {"hotkey", "listen", "F5", "--count"},
      {"hotkey", "listen", "F5", "--serve-ms", "-3"},
      {"keys"},
      {"keys", "press"},
      {"keys", "type"},
      {"keys", "type", "a", "b"},
      {"keys", "chord", "Ctrl+"},
      {"keys", "chord", "Ctrl+Alt+Key 0x100"},
      {"keys", "paste", "--window", "twelve"},
      {"keys", "held", "extra"},
      {"window"},
      {"window", "close", "0x10"},
      {"window", "activate"},
      {"window", "activate", "0xZZ"},
      {"window", "describe", "1", "2"},
      {"window", "active", "0x10"},
      {"window", "activate", "1", "--timeout-ms"},
  };
  for (const auto& args : refused) {
    std::string line;
    // The joined line, with a trailing space, names the failing case in the trace.
    for (const std::string& arg : args)
      line += arg + ' ';
    SCOPED_TRACE(line);
    const TToolResult result = RunTool(args);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("Usage:"), std::string::npos);
    EXPECT_EQ(result.Out, "");
  }
}

TEST(InputCli, HelpNamesTheInputCommands) {
  const TToolResult help = RunTool({"--help"});
  // Only standard output is searched, for each command and subcommand pair as one phrase.
  for (const char* word : {"hotkey listen", "keys paste", "window active"})
    EXPECT_NE(help.Out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace velmora::tests
