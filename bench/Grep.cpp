/*
 * Runs grep as a child process through posix_spawnp, with its locale forced and its standard
 * output sent to a scratch file, then waits for it and returns its exit status.
 */
#include "Grep.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ScratchFiles.h"

namespace velmora::bench {

std::vector<std::string> GrepEnvironment() {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    // Every existing LC_ALL entry is dropped, comparing only the seven-character prefix, so the
    // one appended below is the only one grep sees.
    if (std::strncmp(*variable, "LC_ALL=", 7) != 0)
      variables.emplace_back(*variable);
  }
  variables.emplace_back("LC_ALL=C.UTF-8");
  return variables;
}

int RunGrep(const std::string& needle, const std::string& path, const std::vector<std::string>& environment) {
  return RunGrepWith({"-c", "-i", "-F", needle, path}, environment);
}

int RunGrepWith(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  // Both arrays are null-terminated, as posix_spawnp requires. Their pointers stay valid only
  // while Arguments and Environment live, which covers the call.
  std::vector<char*> argv{const_cast<char*>("grep")};
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : environment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Not /dev/null: GNU grep then stops at the first matching line, since nothing it prints can be seen,
  // and a count of a text that holds the word would cost it almost nothing.
  static const std::string output = ScratchPath("grep-output.txt");
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t child = 0;
  // posix_spawnp searches PATH for grep. A nonzero result means no child was started, and the
  // function returns -1.
  const int spawned = posix_spawnp(&child, "grep", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int status = 0;
  // A wait interrupted by a signal is retried; any other failure returns -1.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      return -1;
  }
  // A grep ended by a signal gives -1. Otherwise its own status comes back: 0 when a line matched,
  // 1 when none did.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velmora::bench
