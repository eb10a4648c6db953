// How the targets another X11 client offers for its clipboard content map onto the program's formats:
// every text target stands for the one text format, and the text is read from the best of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// The target a format of another owner is read from.
struct TSourceTarget {
  std::string Target;
  bool Latin1 = false;  // the bytes are Latin-1 and are converted to UTF-8
};

// The formats the targets offer, in their order: the text format once for all text targets, the others by
// their own names, without the targets that describe the transfer (TARGETS, TIMESTAMP, ...).
std::vector<std::string> FormatsOfTargets(const std::vector<std::string>& targets);
// True when the targets offer Format (for the text format: any target its text is read from).
bool TargetsOffer(const std::vector<std::string>& targets, std::string_view format);
// The target Format is read from: Format itself, or for the text format, in this order,
// "text/plain;charset=utf-8", UTF8_STRING, "text/plain" as bytes, then STRING as Latin-1. None when the
// targets do not offer it.
std::optional<TSourceTarget> SourceTarget(const std::vector<std::string>& targets, std::string_view format);

std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace velmora::platform
