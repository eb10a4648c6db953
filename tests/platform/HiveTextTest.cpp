// The settings file syntax: exact output, round trips of every value kind, hand-edited files, damaged and
// oversized lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HiveText.h"

namespace velmora::platform {
namespace {

using namespace std::string_literals;

// THiveStore leaves Flush to the backends; these tests only need the tree.
class TTreeOnly final : public THiveStore {
 public:
  // Tests the text form of settings files through two free functions. FormatHiveText turns a store
  // into the registry-export syntax. ParseHiveText fills a store from text and returns whether the
  // header was recognised and which 1-based lines were damaged. Snapshot renders a store
  // independently of that syntax, one line per key and value with unprintable bytes as %xx, so
  // parse results are checked without trusting FormatHiveText. TTreeOnly is a store whose Flush
  // does nothing, which is all these tests need.
  void Flush() override {}
};

// The store as one line per value, "Key\Name = kind:content", bytes shown in hex where not printable.
std::string Snapshot(const THiveStore& store) {
  std::string out;
  // Keys and values come in the store's own order, which the expected strings show as sorted with
  // parents first.
  for (const auto& [path, key] : store.Keys()) {
    out += "[" + key.Path + "]\n";
    for (const auto& [name, value] : key.Values) {
      // The unnamed default value is shown as @, as in the file syntax.
      out += "  " + (name.empty() ? std::string("@") : name) + " = ";
      switch (value.Kind) {
        case THiveValueKind::DWord:
          out += "dword:" + std::to_string(value.Number);
          break;
        case THiveValueKind::String:
          out += "string:";
          break;
        case THiveValueKind::Binary:
          out += "binary:";
          break;
        case THiveValueKind::Other:
          // Other kinds show their type number in decimal, so type 7 prints as type7: before its
          // bytes.
          out += "type" + std::to_string(value.Number) + ":";
          break;
      }
      for (const unsigned char c : value.Bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        // A literal percent sign is escaped too, so it can't be read as an escape; byte 0xff
        // prints as %ff.
        if (c >= 0x20 && c < 0x7F && c != '%')
          out.push_back(static_cast<char>(c));
        else
          out += std::string("%") + kDigits[c >> 4] + kDigits[c & 0xF];
      }
      out += "\n";
    }
  }
  return out;
}

// Parses text into a fresh store and returns its snapshot, optionally handing back the damaged
// line numbers.
std::string SnapshotOf(std::string_view text, std::vector<size_t>* damaged = nullptr) {
  TTreeOnly store;
  const THiveParseResult result = ParseHiveText(text, store);
  if (damaged)
    *damaged = result.DamagedLines;
  return Snapshot(store);
}

TEST(HiveText, WritesTheRegistryExportSyntaxExactly) {
  TTreeOnly store;
  auto prefs = store.CreateKey("Software\\Morvex\\Velmora\\Prefs");
  prefs->WriteDWord("TreeWidth", 140);
  prefs->WriteDWord("ColorBackground", 0xFF000005);
  prefs->WriteString("HistoryFile", "C:\\a \"b\"\r\n\0c"s);
  prefs->WriteString("", "default");
  auto state = store.CreateKey("Software\\Morvex\\Velmora\\State");
  state->WriteBinary("Rect", std::string("\x01\x00\xff\x7f", 4));
  state->Set("Multi", THiveValue{THiveValueKind::Other, 7, "a\0"s});

  // Parent keys appear as empty sections before their children, and @ sorts first. Dwords take
  // eight lowercase hex digits (140 is 0000008c), and strings escape backslash, quote, CR, LF and
  // NUL. An Other kind is written as hex(n).
  EXPECT_EQ(FormatHiveText(store),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Morvex]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Morvex\\Velmora]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Morvex\\Velmora\\Prefs]\n"
            "@=\"default\"\n"
            "\"ColorBackground\"=dword:ff000005\n"
            "\"HistoryFile\"=\"C:\\\\a \\\"b\\\"\\r\\n\\0c\"\n"
            "\"TreeWidth\"=dword:0000008c\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Morvex\\Velmora\\State]\n"
            "\"Multi\"=hex(7):61,00\n"
            "\"Rect\"=hex:01,00,ff,7f\n"
            "\n");
}

TEST(HiveText, EveryKindOfValueSurvivesARoundTrip) {
  TTreeOnly store;
  std::string allBytes;
  for (int i = 0; i < 256; ++i)
    allBytes.push_back(static_cast<char>(i));
  auto key = store.CreateKey("Software\\Morvex\\Velmora\\Tower");
  key->WriteBinary("AllBytes", allBytes);  // long enough to wrap over several lines
  key->WriteBinary("Empty", "");
  key->WriteString("Escapes", "\\\\\"\n\r\0\t end\\"s);
  key->WriteString("Utf8", "Grüße 😀 \x80 stray byte");
  key->WriteString("Name with \"quotes\" and \\", "v");
  key->WriteDWord("Zero", 0);
  key->WriteDWord("Max", 0xFFFFFFFF);
  // Arbitrary type numbers, including one that needs eight hex digits, must be written as hex(n)
  // and read back.
  key->Set("Qword", THiveValue{THiveValueKind::Other, 0xB, "\x01\x02\x03\x04\x05\x06\x07\x08"});
  key->Set("BigType", THiveValue{THiveValueKind::Other, 0x12345678, ""});
  // A key with no values must still be written so it survives.
  store.CreateKey("Software\\Morvex\\Dictionaries\\Empty key");

  const std::string text = FormatHiveText(store);
  // Wrapped hex lines stay within the registry editor's width.
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    start = end + 1;
  }
  TTreeOnly loaded;
  const THiveParseResult result = ParseHiveText(text, loaded);
  EXPECT_TRUE(result.Recognised);
  EXPECT_TRUE(result.DamagedLines.empty());
  EXPECT_EQ(Snapshot(loaded), Snapshot(store));
  // Formatting the loaded store reproduces the text byte for byte.
  EXPECT_EQ(FormatHiveText(loaded), text);
}

TEST(HiveText, ReadsHandEditedFilesWithEitherLineEnd) {
  // Starts with a UTF-8 byte order mark and mixes a comment, a lowercase root with padding and
  // doubled backslashes, and spaces around commas and =. It also has continued hex lines, a hex
  // dword, hex(4) bytes, trailing spaces and a repeated name in another spelling.
  const std::string file =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
      "\n"
      "; a comment\n"
      "  [hkey_current_user\\Software\\\\Morvex\\Velmora\\Prefs\\]  \n"
      "\"Bin\"=hex:01, 02 ,\\\n"
      "    0A,ff,\\\n"
      "  7\n"
      "\"Number\" = dword:A\n"
      "\"AsHex\"=hex(4):78,56,34,12\n"
      "\"Text\"=\"t\"   \n"
      "\"text\"=\"later line wins, first spelling stays\"\n"
      "@=\"d\"\n";
  // The same file with CRLF endings, made by putting a CR before every LF.
  std::string crlf;
  for (const char c : file) {
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  // The hex(4) bytes 78,56,34,12 read little-endian give 0x12345678, which is 305419896. dword:A
  // is 10, and the lone digit 7 on the last continuation line is byte 07.
  const std::string expected =
      "[Software]\n[Software\\Morvex]\n[Software\\Morvex\\Velmora]\n[Software\\Morvex\\Velmora\\Prefs]\n"
      "  @ = string:d\n"
      "  AsHex = dword:305419896\n"
      "  Bin = binary:%01%02%0a%ff%07\n"
      "  Number = dword:10\n"
      "  Text = string:later line wins, first spelling stays\n";
  for (const std::string& text : {file, crlf}) {
    std::vector<size_t> damaged;
    EXPECT_EQ(SnapshotOf(text, &damaged), expected);
    EXPECT_TRUE(damaged.empty());
  }
  // The old header of the same syntax is accepted as well.
  EXPECT_EQ(SnapshotOf("REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:1\n"), "[A]\n  x = dword:1\n");
}

TEST(HiveText, TextWithoutTheHeaderLoadsNothing) {
  // Empty text, blank lines, sections without a header, binary bytes and a header of another
  // version all count as unrecognised, and nothing loads.
  for (const std::string_view text : {"", "\n\n", "[HKEY_CURRENT_USER\\A]\n\"x\"=dword:1\n",
                                      "\x7F"
                                      "ELF\x02\x01",
                                      "Windows Registry Editor Version 4.00\n[HKEY_CURRENT_USER\\A]\n"}) {
    TTreeOnly store;
    EXPECT_FALSE(ParseHiveText(text, store).Recognised) << text;
    EXPECT_TRUE(store.Keys().empty()) << text;
  }
}

TEST(HiveText, ADamagedLineIsSkippedAndTheRestLoads) {
  struct TCase {
    const char* Name;
    std::string Line;  // placed as line 4, between two good values
  };
  const TCase cases[] = {
      {"unknown escape", "\"Bad\"=\"C:\\Temp\""},
      {"no closing quote", "\"Bad\"=\"text"},
      {"no closing quote after a backslash", "\"Bad\"=\"C:\\Temp\\"},
      {"hex list ending in a backslash", "\"Bad\"=hex:01,02\\"},
      {"text after the string", "\"Bad\"=\"a\" b"},
      {"name without quotes", "Bad=dword:1"},
      {"no equals sign", "\"Bad\" dword:1"},
      {"nine hex digits", "\"Bad\"=dword:100000000"},
      {"not a hex digit", "\"Bad\"=dword:12g4"},
      {"empty dword", "\"Bad\"=dword:"},
      {"three-digit byte", "\"Bad\"=hex:01,123"},
      {"empty byte", "\"Bad\"=hex:01,,02"},
      {"unknown type", "\"Bad\"=qword:1"},
      {"broken hex type", "\"Bad\"=hex(x):01"},
      {"stray text", "garbage"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    std::vector<size_t> damaged;
    // The bad line sits between two good ones, so each row also checks that parsing picks up again
    // right after it.
    const std::string snapshot = SnapshotOf(
        "Windows Registry Editor Version 5.00\n"
        "[HKEY_CURRENT_USER\\K]\n"
        "\"Before\"=dword:1\n" +
            row.Line +
            "\n"
            "\"After\"=dword:2\n",
        &damaged);
    EXPECT_EQ(snapshot, "[K]\n  After = dword:2\n  Before = dword:1\n");
    EXPECT_EQ(damaged, std::vector<size_t>{4});
  }
}

TEST(HiveText, ValuesUnderADamagedKeyLineAreSkippedWithIt) {
  struct TCase {
    const char* Name;
    const char* KeyLine;
  };
  const TCase cases[] = {
      {"another root", "[HKEY_LOCAL_MACHINE\\Software\\X]"},
      {"the root itself", "[HKEY_CURRENT_USER]"},
      {"no closing bracket", "[HKEY_CURRENT_USER\\X"},
      {"only backslashes", "[HKEY_CURRENT_USER\\\\\\]"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    std::vector<size_t> damaged;
    const std::string snapshot = SnapshotOf(std::string("Windows Registry Editor Version 5.00\n") +
                                                "\"Orphan\"=dword:0\n" + row.KeyLine +
                                                "\n"
                                                "\"Lost\"=dword:1\n"
                                                "[HKEY_CURRENT_USER\\Good]\n"
                                                "\"Kept\"=dword:2\n",
                                            &damaged);
    EXPECT_EQ(snapshot, "[Good]\n  Kept = dword:2\n");
    EXPECT_EQ(damaged, (std::vector<size_t>{2, 3, 4}));
  }
}

TEST(HiveText, OversizedLinesAndValuesAreRefusedWithoutTakingTheNextLine) {
  const std::string header = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n";
  const std::string after = "\"After\"=dword:2\n";
  std::string manyBytes;  // one byte past the value bound, spread over continuation lines
  for (size_t i = 0; i <= kMaxHiveValueBytes; ++i)
    manyBytes += (i % 25 == 24) ? "00,\\\n  " : "00,";
  manyBytes.resize(manyBytes.size() - 1);
  struct TCase {
    const char* Name;
    std::string Line;
  };
  const TCase cases[] = {
      {"line past the line bound", "\"Long\"=\"" + std::string(kMaxHiveLineBytes, 'x') + "\""},
      {"line past the line bound, continued",
       "\"Long\"=hex:" + std::string(kMaxHiveLineBytes, '0') + ",\\\n  00"},
      {"string past the value bound", "\"Long\"=\"" + std::string(kMaxHiveValueBytes + 1, 'x') + "\""},
      {"name past the name bound", "\"" + std::string(kMaxHiveNameBytes + 1, 'n') + "\"=dword:1"},
      {"binary past the value bound", "\"Long\"=hex:" + manyBytes},
      // Each physical line is short enough; together they are not.
      {"continuations past the line bound", "\"Long\"=hex:00,\\\n" +
                                                std::string(kMaxHiveLineBytes / 2 + 8, '0') + ",\\\n" +
                                                std::string(kMaxHiveLineBytes / 2 + 8, '0') + ",\\\n  00"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    std::vector<size_t> damaged;
    EXPECT_EQ(SnapshotOf(header + row.Line + "\n" + after, &damaged), "[K]\n  After = dword:2\n");
    EXPECT_EQ(damaged, std::vector<size_t>{3});
  }
  // The largest accepted value loads.
  std::vector<size_t> damaged;
  // The 20 extra snapshot characters are "[K]\n" (4), "  Big = string:" (15) and the final newline
  // (1).
  EXPECT_EQ(
      SnapshotOf(header + "\"Big\"=\"" + std::string(kMaxHiveValueBytes, 'x') + "\"\n", &damaged).size(),
      kMaxHiveValueBytes + 20);
  EXPECT_TRUE(damaged.empty());
}

TEST(HiveText, DeletionLinesRemoveValuesAndKeyTrees) {
  // "Y"=- deletes y under another spelling, and the [-...\a\b] line removes B with its subkey C
  // but not the sibling "B 2". The value after that deletion line is ignored, and A stays.
  EXPECT_EQ(SnapshotOf("Windows Registry Editor Version 5.00\n"
                       "[HKEY_CURRENT_USER\\A\\B]\n\"x\"=dword:1\n\"y\"=dword:2\n"
                       "[HKEY_CURRENT_USER\\A\\B\\C]\n\"z\"=dword:3\n"
                       "[HKEY_CURRENT_USER\\A\\B 2]\n\"w\"=dword:4\n"
                       "[HKEY_CURRENT_USER\\A\\B]\n\"Y\"=-\n"
                       "[-HKEY_CURRENT_USER\\a\\b]\n\"ignored\"=dword:5\n"),
            "[A]\n[A\\B 2]\n  w = dword:4\n");
}

}  // namespace
}  // namespace velmora::platform
