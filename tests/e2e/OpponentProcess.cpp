/*
 * Starts a test binary as a child process with its script in the environment, then polls it
 * without blocking. Finished collects the exit status once and keeps the verdict, and the
 * destructor kills and reaps a child that is still running.
 */
#include "OpponentProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <vector>

extern char** environ;

namespace e2e {

OpponentProcess::OpponentProcess(const std::string& url, const std::string& device, const std::string& steps,
                                 std::filesystem::path out, const std::string& binary, const std::string& test)
    : out_(std::move(out)) {
  // These entries go ahead of the inherited ones, so a lookup that takes the first match finds
  // them even when the parent has the same names.
  std::vector<std::string> env = {"E2E_URL=" + url, "E2E_DEVICE=" + device, "E2E_STEPS=" + steps, "E2E_OUT=" + out_.string()};
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<std::string> args = {binary, "--gtest_filter=" + test, "--gtest_also_run_disabled_tests"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
}

OpponentProcess::~OpponentProcess() {
  if (pid_ > 0 && !Finished()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool OpponentProcess::Finished() {
  // A reaped child cannot be waited for twice, so later calls answer from the stored verdict.
  if (done_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  done_ = true;
  passed_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return true;
}

std::string OpponentProcess::PlayerID() const {
  std::ifstream in(out_);
  std::string id;
  std::getline(in, id);
  return id;
}

}  // namespace e2e
