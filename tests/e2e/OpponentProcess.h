#pragma once
// The second player of an end-to-end test: a test binary (by default this one) run
// once more as a child process, on the same server with its own device id, playing
// the script of steps it finds in its environment (E2E_URL, E2E_DEVICE, E2E_STEPS,
// E2E_OUT). Its exit status is its verdict.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace e2e {

class OpponentProcess {
 public:
  // Runs `binary` with the gtest filter `test` (a disabled test, run on purpose).
  OpponentProcess(const std::string& url, const std::string& device, const std::string& steps,
                  std::filesystem::path out, const std::string& binary = "/proc/self/exe",
                  const std::string& test = "ServerEndToEndTest.DISABLED_Opponent");
  ~OpponentProcess();
  OpponentProcess(const OpponentProcess&) = delete;
  OpponentProcess& operator=(const OpponentProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Finished();
  bool Passed() const { return done_ && passed_; }
  // The player id the opponent wrote once logged in; empty until then.
  std::string PlayerID() const;

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  bool passed_ = false;
  std::filesystem::path out_;
};

}  // namespace e2e
