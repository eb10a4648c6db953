// Process running and scratch files for the inspector tests.
#include "ToolRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Passed to posix_spawn so the tool inherits the test's environment, including variables changed
// with TScopedEnv.
extern char** environ;

namespace velmora::tests {

TToolResult RunTool(const std::vector<std::string>& args, const std::string& input) {
  // The three standard streams go through files in a private folder rather than pipes, so a large
  // output cannot block the child. The folder is removed when RunTool returns.
  TScratchFolder io;
  const std::string inPath = io.PathOf("stdin");
  const std::string outPath = io.PathOf("stdout");
  const std::string errPath = io.PathOf("stderr");
  WriteFileBytes(inPath, input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The file actions open these as descriptors 0, 1 and 2 in the child before the tool starts.
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> command{VELMORA_CLI_PATH};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : command)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn uses argv[0] as a path, with no PATH search and no shell, so each argument arrives
  // whole, even with spaces in it.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    throw std::runtime_error("cannot start " + command[0]);
  int status = 0;
  // A wait interrupted by a signal is retried.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      throw std::runtime_error("waitpid failed");
  }

  TToolResult result;
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  result.Out = ReadFileBytes(outPath);
  result.Err = ReadFileBytes(errPath);
  return result;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write shows up when the stream is flushed.
  if (!out.flush())
    throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

}  // namespace velmora::tests
