#include "platform/HiveText.h"

#include <cstdint>
#include <optional>

#include "model/HexDigits.h"

namespace velmora::platform {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Hex lists are wrapped before this column, as the registry editor does.
constexpr size_t kHexWrapColumn = 76;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

bool EqualNoCase(std::string_view left, std::string_view right) {
  return !TLessNoCase()(left, right) && !TLessNoCase()(right, left);
}

bool ContinuesOnNextLine(std::string_view line) {
  return line.ends_with(",\\") || line.ends_with(":\\") || line == "\\";
}

// Hands out the lines of a text: without their line end (LF or CR LF), with the number of the first one.
class TLineReader {
 public:
  explicit TLineReader(std::string_view text) : FText(text) {}

  bool AtEnd() const { return FPosition >= FText.size(); }
  size_t LineNumber() const { return FLineNumber; }

  std::string_view Next() {
    size_t end = FText.find('\n', FPosition);
    if (end == std::string_view::npos)
      end = FText.size();
    std::string_view line = FText.substr(FPosition, end - FPosition);
    FPosition = end + 1;
    ++FLineNumber;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view FText;
  size_t FPosition = 0;
  size_t FLineNumber = 0;
};

// Reads a quoted text at the start of Text (which begins with the quote) and removes it from Text.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  std::string out;
  for (size_t i = 1; i < text.size(); ++i) {
    if (out.size() > kMaxHiveValueBytes)
      return std::nullopt;
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++i == text.size())
      return std::nullopt;
    switch (text[i]) {
      case '\\':
        out.push_back('\\');
        break;
      case '"':
        out.push_back('"');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case '0':
        out.push_back('\0');
        break;
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;  // no closing quote
}

// A hex number of 1 to 8 digits that makes up all of Text.
std::optional<uint32_t> ParseHexNumber(std::string_view text) {
  if (text.empty() || text.size() > 8)
    return std::nullopt;
  uint32_t value = 0;
  for (const char c : text) {
    const int digit = model::HexDigitValue(c);
    if (digit < 0)
      return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

// Comma-separated bytes of one or two hex digits; blanks around them and one trailing comma are allowed.
std::optional<std::string> ParseHexList(std::string_view text) {
  std::string bytes;
  text = TrimRight(TrimLeft(text));
  while (!text.empty()) {
    size_t comma = text.find(',');
    const std::string_view item = TrimRight(TrimLeft(text.substr(0, comma)));
    if (item.empty() || item.size() > 2 || bytes.size() == kMaxHiveValueBytes)
      return std::nullopt;
    const std::optional<uint32_t> value = ParseHexNumber(item);
    if (!value)
      return std::nullopt;
    bytes.push_back(static_cast<char>(*value));
    if (comma == std::string_view::npos)
      break;
    text = TrimLeft(text.substr(comma + 1));
  }
  return bytes;
}

// The data after "Name=": a value, or none for "-" (delete). Fails on anything else.
struct TParsedData {
  bool Delete = false;
  THiveValue Value;
};

std::optional<TParsedData> ParseData(std::string_view data) {
  data = TrimRight(data);
  if (data == "-")
    return TParsedData{true, {}};
  if (!data.empty() && data.front() == '"') {
    std::optional<std::string> text = TakeQuoted(data);
    if (!text || !data.empty())
      return std::nullopt;
    return TParsedData{false, THiveValue::String(std::move(*text))};
  }
  const size_t colon = data.find(':');
  if (colon == std::string_view::npos)
    return std::nullopt;
  const std::string_view type = data.substr(0, colon);
  const std::string_view rest = data.substr(colon + 1);
  if (EqualNoCase(type, "dword")) {
    const std::optional<uint32_t> number = ParseHexNumber(TrimLeft(rest));
    if (!number)
      return std::nullopt;
    return TParsedData{false, THiveValue::DWord(*number)};
  }
  std::optional<uint32_t> typeNumber = 3;  // "hex:" is a binary value
  if (!EqualNoCase(type, "hex")) {
    if (type.size() < 6 || !EqualNoCase(type.substr(0, 4), "hex(") || type.back() != ')')
      return std::nullopt;
    typeNumber = ParseHexNumber(type.substr(4, type.size() - 5));
    if (!typeNumber)
      return std::nullopt;
  }
  std::optional<std::string> bytes = ParseHexList(rest);
  if (!bytes)
    return std::nullopt;
  if (*typeNumber == 3)
    return TParsedData{false, THiveValue::Binary(std::move(*bytes))};
  if (*typeNumber == 4 && bytes->size() == 4) {
    const auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>((*bytes)[i])); };
    return TParsedData{false, THiveValue::DWord(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24)};
  }
  return TParsedData{false, THiveValue{THiveValueKind::Other, *typeNumber, std::move(*bytes)}};
}

// What a key line names: the key's path and whether the line deletes it. None for a damaged line.
struct TKeyLine {
  bool Delete = false;
  std::vector<std::string> Names;
};

std::optional<TKeyLine> ParseKeyLine(std::string_view line) {
  line = TrimRight(line);
  if (line.size() < 2 || line.back() != ']')
    return std::nullopt;
  std::string_view inside = line.substr(1, line.size() - 2);
  TKeyLine key;
  if (!inside.empty() && inside.front() == '-') {
    key.Delete = true;
    inside.remove_prefix(1);
  }
  // Only the current user's hive is kept; its values hang off named keys, never off the root itself.
  if (inside.size() <= kRoot.size() || !EqualNoCase(inside.substr(0, kRoot.size()), kRoot) ||
      inside[kRoot.size()] != '\\')
    return std::nullopt;
  std::optional<std::vector<std::string>> names = SplitHiveKeyPath(inside.substr(kRoot.size() + 1));
  if (!names || names->empty())
    return std::nullopt;
  key.Names = std::move(*names);
  return key;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendHexList(std::string& out, std::string_view bytes, size_t lineStart) {
  constexpr const char* kDigits = model::kLowerHexDigits;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
    if (i + 1 == bytes.size())
      break;
    out.push_back(',');
    if (out.size() - lineStart >= kHexWrapColumn) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
  }
}

void AppendValue(std::string& out, std::string_view name, const THiveValue& value) {
  const size_t lineStart = out.size();
  if (name.empty())
    out.push_back('@');
  else
    AppendQuoted(out, name);
  out.push_back('=');
  switch (value.Kind) {
    case THiveValueKind::DWord: {
      char digits[9];
      for (int i = 7; i >= 0; --i)
        digits[7 - i] = model::kLowerHexDigits[(value.Number >> (4 * i)) & 0xF];
      digits[8] = '\0';
      out += "dword:";
      out += digits;
      break;
    }
    case THiveValueKind::String:
      AppendQuoted(out, value.Bytes);
      break;
    case THiveValueKind::Binary:
      out += "hex:";
      AppendHexList(out, value.Bytes, lineStart);
      break;
    case THiveValueKind::Other: {
      std::string type;
      uint32_t number = value.Number;
      do {
        type.insert(type.begin(), model::kLowerHexDigits[number & 0xF]);
        number >>= 4;
      } while (number != 0);
      out += "hex(" + type + "):";
      AppendHexList(out, value.Bytes, lineStart);
      break;
    }
  }
  out.push_back('\n');
}

}  // namespace

THiveParseResult ParseHiveText(std::string_view text, THiveStore& store) {
  THiveParseResult result;
  if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
    text.remove_prefix(kUtf8ByteOrderMark.size());
  TLineReader lines(text);

  while (!lines.AtEnd()) {
    const std::string_view header = TrimRight(lines.Next());
    if (header.empty())
      continue;
    if (header != kHeader && header != kOldHeader)
      return result;
    result.Recognised = true;
    break;
  }
  if (!result.Recognised)
    return result;

  THiveKeyData* key = nullptr;  // where values go; none before the first key line or after a damaged one
  bool deletedKey = false;      // the values after a deleting key line are ignored, as an import does
  std::string joined;           // a line with its continuation lines
  while (!lines.AtEnd()) {
    const size_t lineNumber = lines.LineNumber() + 1;
    std::string_view line = TrimLeft(lines.Next());
    bool tooLong = line.size() > kMaxHiveLineBytes;
    // A backslash after a comma or after "hex:" continues a list of bytes on the next line. Any other
    // trailing backslash is left alone, so an unterminated string cannot swallow the line after it.
    if (!line.empty() && line.front() != '[' && ContinuesOnNextLine(TrimRight(line))) {
      joined.assign(tooLong ? std::string_view("\\") : TrimRight(line));
      bool continues = true;
      while (continues && !lines.AtEnd()) {
        joined.pop_back();
        const std::string_view next = TrimRight(TrimLeft(lines.Next()));
        continues = ContinuesOnNextLine(next);
        if (tooLong || joined.size() + next.size() > kMaxHiveLineBytes) {
          // Keep swallowing the continuation lines of the refused line, without keeping them.
          tooLong = true;
          joined = "\\";
          continue;
        }
        joined += next;
      }
      line = joined;
    }

    if (!tooLong && (line.empty() || line.front() == ';'))
      continue;
    auto damaged = [&] { result.DamagedLines.push_back(lineNumber); };
    if (tooLong) {
      damaged();
      continue;
    }

    if (line.front() == '[') {
      const std::optional<TKeyLine> keyLine = ParseKeyLine(line);
      key = nullptr;
      deletedKey = keyLine && keyLine->Delete;
      if (!keyLine)
        damaged();
      else if (keyLine->Delete)
        store.RemoveKeyTree(JoinHiveKeyPath(keyLine->Names));
      else
        key = &store.MakeKey(keyLine->Names);
      continue;
    }
    if (deletedKey)
      continue;

    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (line.front() == '"') {
      std::optional<std::string> quoted = TakeQuoted(line);
      if (!quoted || quoted->size() > kMaxHiveNameBytes) {
        damaged();
        continue;
      }
      name = std::move(*quoted);
    } else {
      damaged();
      continue;
    }
    line = TrimLeft(line);
    if (line.empty() || line.front() != '=' || !key) {
      damaged();
      continue;
    }
    std::optional<TParsedData> data = ParseData(TrimLeft(line.substr(1)));
    if (!data) {
      damaged();
      continue;
    }
    if (data->Delete)
      key->Values.erase(name);
    else
      key->Values.insert_or_assign(std::move(name), std::move(data->Value));
  }
  return result;
}

std::string FormatHiveText(const THiveStore& store) {
  std::string out;
  out += kHeader;
  out += "\n\n";
  for (const auto& [path, key] : store.Keys()) {
    out += '[';
    out += kRoot;
    out += '\\';
    out += key.Path;
    out += "]\n";
    for (const auto& [name, value] : key.Values)
      AppendValue(out, name, value);
    out += '\n';
  }
  return out;
}

}  // namespace velmora::platform
