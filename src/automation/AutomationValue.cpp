/*
 * Reads an automation value as a number, text, date or array, giving zero or an empty value when
 * its kind does not match. It also picks a string or a byte array for text, and writes a value as
 * readable text. Describe recurses through arrays only to a fixed depth; ArrayDepth uses its own
 * stack instead of recursion and stops once the depth passes a limit.
 */
#include "automation/AutomationValue.h"

#include <cstdio>
#include <utility>

#include "model/Utf8.h"

namespace velmora::automation {

// Text with an embedded NUL or invalid UTF-8 becomes a byte array, so only valid, NUL-free UTF-8
// goes out as a string.
TAutomationValue TAutomationValue::Text(std::string_view value) {
  if (value.find('\0') == std::string_view::npos && model::IsValidUtf8(value))
    return String(value);
  return Bytes(value);
}

bool TAutomationValue::IsNumber() const {
  switch (Kind()) {
    case TValueKind::Int32:
    case TValueKind::UInt32:
    case TValueKind::Byte:
    case TValueKind::Bool:
      return true;
    default:
      return false;
  }
}

// Widens each numeric kind to int64_t, so a UInt32 above 2147483647 keeps its value; Bool gives 1
// or 0, and any other kind gives 0.
int64_t TAutomationValue::AsNumber() const {
  switch (Kind()) {
    case TValueKind::Int32:
      return std::get<1>(FValue);
    case TValueKind::UInt32:
      return std::get<2>(FValue);
    case TValueKind::Byte:
      return std::get<3>(FValue);
    case TValueKind::Bool:
      return std::get<4>(FValue) ? 1 : 0;
    default:
      return 0;
  }
}

const std::string& TAutomationValue::AsText() const {
  // A function-local static keeps the returned reference valid for a value of any kind.
  static const std::string empty;
  if (Kind() == TValueKind::String)
    return std::get<5>(FValue);
  if (Kind() == TValueKind::Bytes)
    return std::get<6>(FValue);
  return empty;
}

double TAutomationValue::AsDate() const {
  return Kind() == TValueKind::Date ? std::get<7>(FValue).Days : 0.0;
}

const TAutomationArray& TAutomationValue::AsArray() const {
  static const TAutomationArray empty;
  return IsArray() ? std::get<8>(FValue) : empty;
}

namespace {

// Control characters, DEL, the backslash and both quote marks become \xNN, and in byte arrays so
// does every byte from 128: a tab becomes \x09, and byte 200 in a byte array becomes \xc8.
void AppendQuoted(std::string& out, const std::string& text, bool bytes) {
  out += bytes ? "b'" : "\"";
  for (const unsigned char c : text) {
    if (c < 32 || c == 127 || (bytes && c >= 128) || c == '\\' || c == '"' || c == '\'') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += bytes ? "'" : "\"";
}

void AppendDescription(std::string& out, const TAutomationValue& value, size_t depth) {
  switch (value.Kind()) {
    case TValueKind::Null:
      out += "null";
      return;
    case TValueKind::Int32:
      out += "i" + std::to_string(value.AsNumber());
      return;
    case TValueKind::UInt32:
      out += "u" + std::to_string(value.AsNumber());
      return;
    case TValueKind::Byte:
      out += "y" + std::to_string(value.AsNumber());
      return;
    case TValueKind::Bool:
      out += value.AsNumber() ? "true" : "false";
      return;
    case TValueKind::String:
      AppendQuoted(out, value.AsText(), false);
      return;
    case TValueKind::Bytes:
      AppendQuoted(out, value.AsText(), true);
      return;
    case TValueKind::Date:
      out += "d" + std::to_string(value.AsDate());
      return;
    case TValueKind::Array:
      // Arrays nested more than 64 levels below the top are shown as [...], which bounds the
      // recursion.
      if (depth > 64) {
        out += "[...]";
        return;
      }
      out += "[";
      for (size_t i = 0; i < value.AsArray().size(); ++i) {
        if (i > 0)
          out += ", ";
        AppendDescription(out, value.AsArray()[i], depth + 1);
      }
      out += "]";
      return;
  }
}

}  // namespace

std::string Describe(const TAutomationValue& value) {
  std::string out;
  AppendDescription(out, value, 0);
  return out;
}

// A non-array gives 0 and a flat array 1, while [[1]] gives 2. Once the deepest level seen exceeds
// Limit, it returns Limit + 1 at once, so with a limit of 3 a five-deep array gives 4.
size_t ArrayDepth(const TAutomationValue& value, size_t limit) {
  // Arrays still to look into, each with its depth.
  std::vector<std::pair<const TAutomationValue*, size_t>> pending;
  size_t deepest = 0;
  if (value.IsArray())
    pending.emplace_back(&value, 1);
  while (!pending.empty()) {
    const auto [array, depth] = pending.back();
    pending.pop_back();
    if (depth > deepest)
      deepest = depth;
    if (deepest > limit)
      return limit + 1;
    for (const TAutomationValue& element : array->AsArray()) {
      if (element.IsArray())
        pending.emplace_back(&element, depth + 1);
    }
  }
  return deepest;
}

}  // namespace velmora::automation
