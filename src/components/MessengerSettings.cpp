/*
 * Converts between message text and lines, and builds the program's error box preset.
 */
#include "components/MessengerSettings.h"

namespace velmora::components {

std::vector<std::string> SplitMessageLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n')
      continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  // A trailing break adds no empty last line, and an empty text gives no lines: "a\r\n\nb\n" gives
  // "a", "" and "b".
  if (start < text.size())
    lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinMessageLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      joined += '\n';
    joined += lines[i];
  }
  // Trimming after the join also drops blank leading and trailing lines, while blank lines inside
  // stay.
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t first = 0;
  while (first < joined.size() && isBlank(joined[first]))
    ++first;
  size_t last = joined.size();
  while (last > first && isBlank(joined[last - 1]))
    --last;
  return joined.substr(first, last - first);
}

TMessengerSettings ErrorMessengerSettings() {
  TMessengerSettings settings;
  settings.Caption = "Oops!";
  settings.BitmapType = TMessengerBitmapType::Error;
  // As both default and cancel, the one button answers mrCancel to Enter and to Escape.
  settings.Buttons[0] = MessengerButton("Bummer", mrCancel, true, true);
  return settings;
}

}  // namespace velmora::components
