// Keeping a file that could not be read out of harm's way: it is renamed beside itself, so the program can
// go on with an empty collection and later save without overwriting what the user may still recover.
#pragma once

#include <string>

#include "model/Clock.h"

namespace velmora::shell {

// Path + ".damaged-YYYY-MM-DD" for the clock's day; when that name is taken, "-2", "-3" ... is added.
// Returns the new name; raises EVelmoraError naming both files and the system's reason when the rename
// fails. An existing file is never replaced.
std::string SetAsideDamagedFile(const std::string& path, const model::TClock& clock);

// "YYYY-MM-DD" of a date-time.
std::string FormatIsoDate(model::TDateTime dateTime);

}  // namespace velmora::shell
