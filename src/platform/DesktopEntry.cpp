/*
 * Reads and writes desktop-entry files. A small parser keeps the keys of the [Desktop Entry] group
 * with their values unescaped, and a bounded file reader feeds it. On the writing side,
 * DesktopExecLine quotes words into an Exec line and then escapes the whole value. Backslashes
 * added by quoting are therefore doubled in the file and restored by Unescape on reading.
 */
#include "platform/DesktopEntry.h"

#include <fstream>

#include "model/Errors.h"

namespace velmora::platform {

namespace {

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  // Trimming CR too strips the CR of a CRLF line ending.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Unescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash as the last character has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:  // unknown escapes stay as written
        out += '\\';
        out += value[i];
    }
  }
  return out;
}

// Characters that make the Exec parser split or interpret a word unless it is quoted.
constexpr std::string_view kReservedInExec = " \t\n\"'\\><~|&;$*?#()`";

}  // namespace

std::map<std::string, std::string> ParseDesktopEntry(std::string_view text) {
  std::map<std::string, std::string> keys;
  bool inEntryGroup = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#')
      continue;
    if (line.front() == '[') {
      // Any other group header ends the entry group, so keys after it are ignored.
      inEntryGroup = line == "[Desktop Entry]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inEntryGroup || equals == std::string_view::npos)
      continue;
    const std::string_view key = Trim(line.substr(0, equals));
    // A key with "[" is a localised variant such as Name[de]; skipping it keeps the plain key's
    // value.
    if (key.empty() || key.find('[') != std::string_view::npos)
      continue;
    // emplace keeps the first value of a repeated key.
    keys.emplace(std::string(key), Unescape(Trim(line.substr(equals + 1))));
  }
  return keys;
}

std::optional<std::map<std::string, std::string>> ReadDesktopEntry(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return std::nullopt;
  // Reading one byte more than the bound tells a file of exactly the bound from a larger one,
  // which is rejected whole.
  std::string text(kMaxDesktopEntryBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad() || static_cast<size_t>(file.gcount()) > kMaxDesktopEntryBytes)
    return std::nullopt;
  text.resize(static_cast<size_t>(file.gcount()));
  return ParseDesktopEntry(text);
}

std::string EscapeDesktopValue(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c == ' ' && (i == 0 || i + 1 == value.size()))
      out += "\\s";  // a blank at either end would be trimmed away when read
    else
      out += c;
  }
  return out;
}

std::string DesktopExecLine(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty())
    throw EVelmoraError("The program of an auto-start entry has no name.");
  std::string line;
  auto addWord = [&line](const std::string& word) {
    // A control character, DEL included, raises an error before any part of the word is added.
    for (const char c : word)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        throw EVelmoraError("Cannot write the control character in \"" + word +
                            "\" into an auto-start entry.");
    if (!line.empty())
      line += ' ';
    // An empty word is quoted so it still counts as an argument.
    const bool quote = word.empty() || word.find_first_of(kReservedInExec) != std::string::npos;
    if (quote)
      line += '"';
    for (const char c : word) {
      // Inside quotes only these four characters need a backslash.
      if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
        line += '\\';
      // Doubling applies inside and outside quotes: "50%" is written "50%%".
      if (c == '%')
        line += '%';  // a lone % starts a field code
      line += c;
    }
    if (quote)
      line += '"';
  };
  addWord(program);
  for (const std::string& argument : arguments)
    addWord(argument);
  return EscapeDesktopValue(line);
}

}  // namespace velmora::platform
