/*
 * Forks and execs the helper with close-on-exec pipes; dup2 clears that flag on descriptors 0 and
 * 1, so of the pipe ends only those copies survive the exec.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testpeer {

ChildProcess SpawnChild(std::vector<std::string> args, bool pipeStdin) {
  ChildProcess child;
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  if ((pipeStdin && pipe2(in, O_CLOEXEC) != 0) || pipe2(out, O_CLOEXEC) != 0) {
    child.error = "pipe failed";
    return child;
  }
  const pid_t parent = getpid();
  child.pid = fork();
  if (child.pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would ever come.
    if (getppid() != parent) _exit(1);
    if (pipeStdin) dup2(in[0], 0);
    dup2(out[1], 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit skips the exit handlers copied from the test.
    _exit(127);
  }
  if (pipeStdin) close(in[0]);
  close(out[1]);
  child.stdinFd = in[1];
  child.stdoutFd = out[0];
  if (child.pid < 0) child.error = "fork failed";
  return child;
}

}  // namespace testpeer
