#pragma once
// Starts a helper program for a test on pipes: args[0] is looked up on PATH, its
// standard output (and, when asked, its standard input) is a pipe to the test, and the
// kernel kills it when the test process dies.
#include <string>
#include <vector>

namespace testpeer {

struct ChildProcess {
  int pid = -1;
  int stdinFd = -1;   // -1 without a stdin pipe
  int stdoutFd = -1;
  std::string error;  // empty when it started
};

ChildProcess SpawnChild(std::vector<std::string> args, bool pipeStdin);

}  // namespace testpeer
