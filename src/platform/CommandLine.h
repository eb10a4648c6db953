// The file names on the program's command line, as full paths ready to open or to hand to the running
// instance.
#pragma once

#include <string>
#include <vector>

namespace velmora::platform {

// The files that Arguments name, relative names taken against WorkingFolder:
// 1. All arguments joined by single blanks, so an unquoted name with blanks still names its file. When that
//    names at least one file, its matches are the result.
// 2. Otherwise each argument on its own, in order; an argument starting with "-" (an option) or "%" (an
//    unexpanded field code of a launcher) is skipped.
// A name may carry wildcards (* ? [...]) in its last component; they match hidden files too. Only regular
// files count (a symbolic link to one too), never folders, devices or sockets; a name that matches nothing is
// skipped. Each match is made absolute and tidied (no "." or ".." components), and a symbolic link or a
// desktop link to a local file is replaced by its target (ResolveShellLink); a link that cannot be followed
// stays as it is. The result is sorted ignoring letter case, without duplicates.
std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments,
                                          const std::string& workingFolder);

// Path absolute against WorkingFolder, tidied, with a link resolved as above.
std::string NormaliseCommandLinePath(const std::string& path, const std::string& workingFolder);

// Sorts file names ignoring ASCII letter case (equal names keep their order) and drops exact duplicates.
void SortFileList(std::vector<std::string>& files);

}  // namespace velmora::platform
