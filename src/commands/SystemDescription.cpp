/*
 * Gathers the fields of a support description: the distribution from an os-release file, the
 * running kernel from uname, the desktop from the environment, and an X server text passed in.
 * ReadOsRelease takes the first regular file no larger than kOsReleaseSizeLimit, OsReleaseFields
 * splits it into KEY=value pairs through UnquoteValue, and OsReleaseName picks the name from them.
 * SupportInfoLines writes each field as an indented, labelled line.
 */
#include "commands/SystemDescription.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "commands/ProductInfo.h"

namespace velmora::commands {

namespace {

// The value after "KEY=" as a shell would read it: a double-quoted value with its backslash escapes, a
// single-quoted one as it stands, an unquoted one up to trailing blanks. Control characters are dropped,
// so a damaged file cannot break the lines it is shown in.
std::string UnquoteValue(std::string_view raw) {
  std::string value;
  char quote = 0;
  size_t index = 0;
  // An opening quote of either kind sets the mode; without a closing one the value runs to the end
  // of the text.
  if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
    quote = raw.front();
    index = 1;
  }
  for (; index < raw.size(); ++index) {
    char c = raw[index];
    if (quote != 0 && c == quote)
      break;
    // A backslash takes the next character as it is, so "a\"b" gives a"b; a backslash at the very
    // end is kept as itself.
    if (quote == '"' && c == '\\' && index + 1 < raw.size()) {
      c = raw[++index];
    } else if (quote == 0 && c == '\\' && index + 1 < raw.size()) {
      c = raw[++index];
    }
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
      value += c;
  }
  // Only unquoted values lose trailing blanks; quoted ones keep them, and blanks right after =
  // stay in either case.
  if (quote == 0) {
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
      value.pop_back();
  }
  return value;
}

std::map<std::string, std::string, std::less<>> OsReleaseFields(std::string_view text) {
  std::map<std::string, std::string, std::less<>> fields;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    const size_t equals = line.find('=');
    // Comments, lines without = and lines starting with = are skipped; a repeated key keeps its
    // last value.
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos || equals == 0)
      continue;
    fields[std::string(line.substr(0, equals))] = UnquoteValue(line.substr(equals + 1));
  }
  return fields;
}

std::string Field(const std::map<std::string, std::string, std::less<>>& fields, std::string_view key) {
  auto found = fields.find(key);
  return found != fields.end() ? found->second : std::string();
}

}  // namespace

std::string OsReleaseName(std::string_view text) {
  const auto fields = OsReleaseFields(text);
  std::string name = Field(fields, "PRETTY_NAME");
  if (!name.empty())
    return name;
  name = Field(fields, "NAME");
  const std::string version = Field(fields, "VERSION");
  // The space goes in only between two parts, so a NAME without VERSION gives the name alone, and
  // neither gives an empty string.
  if (!name.empty() && !version.empty())
    name += ' ';
  return name + version;
}

std::string ReadOsRelease(const std::vector<std::string>& paths) {
  namespace fs = std::filesystem;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
      continue;
    const uintmax_t size = fs::file_size(path, error);
    if (error || size > kOsReleaseSizeLimit)
      continue;
    std::ifstream file(path, std::ios::binary);
    // Read at most the limit, whatever the file grew to since its size was asked.
    std::string text(static_cast<size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
      continue;
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
  }
  return {};
}

std::string RunningKernel() {
  utsname names{};
  // A failing uname leaves the kernel empty, which SupportInfoLines shows as unknown.
  if (uname(&names) != 0)
    return {};
  return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string DesktopName(const platform::TEnvironment& environment) {
  std::string desktop = environment("XDG_CURRENT_DESKTOP").value_or("");
  // Each colon becomes " / " and the search resumes past those three characters, so A:B reads A /
  // B.
  for (size_t colon = desktop.find(':'); colon != std::string::npos; colon = desktop.find(':', colon + 3))
    desktop.replace(colon, 1, " / ");
  // An unset or empty XDG_CURRENT_DESKTOP falls back to DESKTOP_SESSION.
  if (desktop.empty())
    desktop = environment("DESKTOP_SESSION").value_or("");
  return desktop;
}

TSystemDescription DescribeSystem(const platform::TEnvironment& environment, std::string xServer) {
  TSystemDescription system;
  // The places the os-release format names, the first one present winning.
  system.Distribution = OsReleaseName(ReadOsRelease({"/etc/os-release", "/usr/lib/os-release"}));
  system.Kernel = RunningKernel();
  system.Desktop = DesktopName(environment);
  system.XServer = std::move(xServer);
  return system;
}

std::string XServerText(std::string_view vendor, uint32_t release) {
  if (vendor.empty())
    return {};
  std::string text(vendor);
  if (vendor.find("X.Org") != std::string_view::npos) {
    // X.Org counts major * 10000000 + minor * 100000 + patch * 1000 + snapshot.
    text += " " + std::to_string(release / 10000000) + "." + std::to_string(release / 100000 % 100) + "." +
            std::to_string(release / 1000 % 100) + "." + std::to_string(release % 1000);
  } else {
    text += " " + std::to_string(release);
  }
  return text;
}

std::vector<std::string> SupportInfoLines(const TSystemDescription& system) {
  // Each line is indented by three spaces, and an empty value reads unknown.
  const auto line = [](std::string_view label, const std::string& value) {
    return "   " + std::string(label) + ": " + (value.empty() ? std::string("unknown") : value);
  };
  return {line("Velmora version", kVersionText), line("Distribution", system.Distribution),
          line("Kernel", system.Kernel), line("Desktop", system.Desktop), line("X server", system.XServer)};
}

}  // namespace velmora::commands
