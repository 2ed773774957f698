/*
 * Spawns the server under node, then blocks until its first output line reveals the port. When
 * packages are missing, the spawn fails or that line is not the expected one, startError_ gets a
 * message and port_ stays 0. pid_ ties start and stop together: Stop() does nothing unless it is
 * positive, so the destructor may follow an explicit Stop().
 */
#include "ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "ChildProcess.h"

namespace e2e {

ServerProcess::ServerProcess(std::filesystem::path dataDir, int port, std::string extraArgs) {
  const std::string dir = CHESS_SERVER_DIR;
  if (!std::filesystem::exists(dir + "/node_modules/better-sqlite3")) {
    startError_ = "the server's packages are missing: run scripts/setup (npm ci in " + dir + ")";
    return;
  }
  std::vector<std::string> args = {"node", dir + "/main.js", "--port", std::to_string(port), "--data", dataDir.string()};
  std::istringstream extra(extraArgs);
  for (std::string word; extra >> word;) args.push_back(word);
  testpeer::ChildProcess child = testpeer::SpawnChild(args, /*pipeStdin=*/false);
  pid_ = child.pid;
  if (!child.error.empty()) {
    startError_ = child.error;
    return;
  }
  const int out = child.stdoutFd;
  // The first line: "listening on 127.0.0.1:PORT".
  std::string line;
  // Byte by byte, so reading ends right at the newline, or at end of file if the child exits
  // early.
  char c = 0;
  while (read(out, &c, 1) == 1 && c != '\n') line += c;
  close(out);
  const std::string prefix = "listening on 127.0.0.1:";
  if (line.rfind(prefix, 0) != 0) {
    startError_ = "the server did not start: \"" + line + "\"";
    Stop(true);
    return;
  }
  port_ = std::stoi(line.substr(prefix.size()));
}

ServerProcess::~ServerProcess() { Stop(); }

void ServerProcess::Stop(bool crash) {
  if (pid_ <= 0) return;
  kill(pid_, crash ? SIGKILL : SIGTERM);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      break;
    }
    usleep(10 * 1000);
  }
  // Once reaped, the pid may be reused by the system; a second Stop() must not signal it.
  pid_ = -1;
}

}  // namespace e2e
