/*
 * Maps X11 selection targets onto the program's formats. Meta targets are dropped, and every text
 * target collapses into the one kTextFormat. SourceTarget then picks the target the text is read
 * from and marks STRING for conversion through Latin1ToUtf8. TEXT and COMPOUND_TEXT count as text
 * targets but are never read from, so a list holding only those offers no text.
 */
#include "platform/ForeignTargets.h"

#include <algorithm>
#include <iterator>

#include "platform/ClipboardFormats.h"

namespace velmora::platform {

namespace {

constexpr std::string_view kUtf8TextTarget = "UTF8_STRING";
constexpr std::string_view kQtTextFormat = "text/plain";
constexpr std::string_view kLatin1TextTarget = "STRING";

// The targets the text format is read from as bytes, best first.
constexpr std::string_view kTextTargets[] = {kTextFormat, kUtf8TextTarget, kQtTextFormat};

// Targets that describe the transfer rather than hold content.
bool IsMetaTarget(std::string_view target) {
  return target == "TARGETS" || target == "TIMESTAMP" || target == "MULTIPLE" || target == "SAVE_TARGETS" ||
         target == "DELETE" || target == "INSERT_SELECTION" || target == "INSERT_PROPERTY";
}

bool IsTextTarget(std::string_view target) {
  return std::find(std::begin(kTextTargets), std::end(kTextTargets), target) != std::end(kTextTargets) ||
         target == kLatin1TextTarget || target == "TEXT" || target == "COMPOUND_TEXT";
}

// Text targets whose encoding is not known in advance; the text is not read from them.
bool IsReadableTextTarget(std::string_view target) {
  return IsTextTarget(target) && target != "TEXT" && target != "COMPOUND_TEXT";
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> FormatsOfTargets(const std::vector<std::string>& targets) {
  std::vector<std::string> names;
  bool text = false;
  for (const std::string& target : targets) {
    if (IsMetaTarget(target))
      continue;
    if (IsTextTarget(target)) {
      // kTextFormat takes the place of the first readable text target; later text targets, and
      // TEXT or COMPOUND_TEXT before it, add nothing. Example: {TARGETS, TEXT, UTF8_STRING,
      // image/png, STRING} gives {kTextFormat, image/png}.
      if (!text && IsReadableTextTarget(target)) {
        names.emplace_back(kTextFormat);
        text = true;
      }
      continue;
    }
    names.push_back(target);
  }
  return names;
}

bool TargetsOffer(const std::vector<std::string>& targets, std::string_view format) {
  if (format == kTextFormat)
    return std::any_of(targets.begin(), targets.end(),
                       [](const std::string& target) { return IsReadableTextTarget(target); });
  return Contains(targets, format);
}

std::optional<TSourceTarget> SourceTarget(const std::vector<std::string>& targets, std::string_view format) {
  if (format != kTextFormat) {
    if (!Contains(targets, format))
      return std::nullopt;
    return TSourceTarget{std::string(format), false};
  }
  // The byte targets are tried in kTextTargets order, so UTF8_STRING wins over "text/plain" when
  // both are offered; STRING is taken only when none of them is.
  for (const std::string_view target : kTextTargets) {
    if (Contains(targets, target))
      return TSourceTarget{std::string(target), false};
  }
  if (Contains(targets, kLatin1TextTarget))
    return TSourceTarget{std::string(kLatin1TextTarget), true};
  return std::nullopt;
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // A byte at 0x80 or above becomes two UTF-8 bytes: 0xE9 gives 0xC3 (0xC0 | 3) and then 0xA9
      // (0x80 | 0x29).
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

}  // namespace velmora::platform
