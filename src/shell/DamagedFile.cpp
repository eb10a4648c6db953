/*
 * Renames an unreadable file to a dated name beside it without replacing anything.
 * SetAsideDamagedFile tries numbered names through RenameNoReplace until one is free, and takes
 * the day from FormatIsoDate.
 */
#include "shell/DamagedFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/Errors.h"

namespace velmora::shell {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
  return ::lstat(path.c_str(), &info) == 0;
}

// Renames without replacing: RENAME_NOREPLACE where the file system supports it, else a check first.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  // Only an unsupported flag or call falls back to the check and rename; any other error, EEXIST
  // included, is returned as it is.
  if (errno != EINVAL && errno != ENOSYS)
    return errno;
  if (Exists(to))
    return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string FormatIsoDate(model::TDateTime dateTime) {
  // Days since 1 January 1970, then the proleptic Gregorian calendar (H. Hinnant's civil_from_days).
  const long long days =
      static_cast<long long>(std::floor(dateTime)) - static_cast<long long>(model::kUnixEpochDateTime);
  const long long shifted = days + 719468;
  // Subtracting 146096 first makes the division round down rather than towards zero for negative
  // values.
  const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const long long dayOfEra = shifted - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  // Day 0 traces to era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and monthIndex 10. That
  // gives month 1, day 1 and year 369 + 1600 + 1; the one is added because monthIndex counts from
  // March.
  const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[80];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", year, month, day);
  return text;
}

std::string SetAsideDamagedFile(const std::string& path, const model::TClock& clock) {
  const std::string base = path + ".damaged-" + FormatIsoDate(clock.Now());
  for (int number = 1;; ++number) {
    const std::string target = number == 1 ? base : base + "-" + std::to_string(number);
    const int error = RenameNoReplace(path, target);
    if (error == 0)
      return target;
    // Only a taken name moves on to the next number, so with the base and "-2" both taken the
    // result ends in "-3".
    if (error != EEXIST || number >= 1000)
      throw EVelmoraError("Cannot rename \"" + path + "\" to \"" + target + "\". " + std::strerror(error) +
                          ".");
  }
}

}  // namespace velmora::shell
