#pragma once
// The stand-in game server (server/main.js) as a child process on a loopback port, with
// its SQLite file in a folder of the test's. It dies with the test process.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace e2e {

class ServerProcess {
 public:
  // Starts the server; port 0 picks a free one. StartError() tells what went wrong.
  ServerProcess(std::filesystem::path dataDir, int port = 0, std::string extraArgs = "");
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& StartError() const { return startError_; }
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_); }

  // SIGTERM (a clean stop) or SIGKILL (a crash); waits for the process to end.
  void Stop(bool crash = false);

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string startError_;
};

}  // namespace e2e
