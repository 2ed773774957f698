/*
 * Starts a Node peer and exchanges one JSON object per line with it. A reader thread sorts
 * incoming lines into readiness, acknowledgements and events under mutex_ and signals changed_.
 * The constructor, Command and WaitEvent sleep on that condition until their line is there, the
 * time runs out or the output ends. Commands are written on the calling thread, and their ids pair
 * them with their acknowledgements.
 */
#include "PeerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ChildProcess.h"

namespace testpeer {

namespace {

std::string PeerDir() { return CHESS_PEER_DIR; }

}  // namespace

PeerProcess::PeerProcess(PeerOptions options) : options_(std::move(options)) {
  std::string dir = PeerDir();
  if (!std::filesystem::exists(dir + "/node_modules/socket.io")) {
    startError_ = "the peer's packages are missing: run scripts/setup (npm ci in " + dir + ")";
    return;
  }
  std::vector<std::string> args = {"node", dir + "/" + options_.script, "--ping-interval", std::to_string(options_.pingIntervalMs),
                                   "--ping-timeout", std::to_string(options_.pingTimeoutMs)};
  if (!options_.tlsCert.empty()) {
    args.insert(args.end(), {"--tls-cert", options_.tlsCert, "--tls-key", options_.tlsKey});
  }
  ChildProcess child = SpawnChild(args, /*pipeStdin=*/true);
  pid_ = child.pid;
  stdinFd_ = child.stdinFd;
  stdoutFd_ = child.stdoutFd;
  if (!child.error.empty()) {
    startError_ = child.error;
    return;
  }
  reader_ = std::thread([this] { ReadLoop(); });
  std::unique_lock lock(mutex_);
  // ended_ also wakes this wait, so a script that exits at once is reported without sitting out
  // the 15 seconds.
  if (!changed_.wait_for(lock, std::chrono::seconds(15), [&] { return ready_ || ended_; }) || !ready_) {
    startError_ = "the peer did not start (node " + dir + "/" + options_.script + ")";
  }
}

PeerProcess::~PeerProcess() {
  if (stdinFd_ >= 0) close(stdinFd_);
  if (pid_ > 0) {
    // Closing stdin ends the peer; give it a moment, then make sure.
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      // 100 rounds of 20 ms allow about two seconds before the kill.
      usleep(20 * 1000);
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Joined after the child is gone, because its end of the pipe closing is what ends read(). The
  // descriptor is closed last, so the thread cannot read from a reused number.
  if (reader_.joinable()) reader_.join();
  if (stdoutFd_ >= 0) close(stdoutFd_);
}

std::string PeerProcess::Url() const {
  return std::string(options_.tlsCert.empty() ? "ws" : "wss") + "://127.0.0.1:" + std::to_string(port_);
}

void PeerProcess::ReadLoop() {
  std::string pending;
  char chunk[4096];
  for (;;) {
    ssize_t n = read(stdoutFd_, chunk, sizeof chunk);
    if (n <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(n));
    std::size_t eol;
    // One read may hold several lines or stop inside one; the unfinished tail waits in `pending`
    // for the next chunk.
    while ((eol = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      // With exceptions off, a line that is not JSON comes back discarded and is skipped.
      auto json = Json::parse(line, nullptr, false);
      if (json.is_discarded() || !json.is_object()) continue;
      std::lock_guard lock(mutex_);
      if (json.contains("ready")) {
        port_ = json.value("port", 0);
        silentPort_ = json.value("silentPort", 0);
        ready_ = true;
      } else if (json.contains("ack")) {
        acks_.push_back(json);
      } else {
        events_.push_back(json);
        // taken_ runs parallel to events_, one flag per event, so both grow under the same lock.
        taken_.push_back(false);
      }
      changed_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

PeerProcess::Json PeerProcess::Command(Json command, std::chrono::milliseconds timeout) {
  int id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
  }
  command["id"] = id;
  std::string line = command.dump() + "\n";
  if (write(stdinFd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return nullptr;
  std::unique_lock lock(mutex_);
  Json found;
  // The search comes before the ended_ test, so an acknowledgement that arrived just before the
  // peer ended is still returned. Otherwise `found` stays null.
  changed_.wait_for(lock, timeout, [&] {
    for (auto it = acks_.begin(); it != acks_.end(); ++it) {
      if ((*it)["ack"] == id) {
        found = *it;
        acks_.erase(it);
        return true;
      }
    }
    return ended_;
  });
  return found;
}

PeerProcess::Json PeerProcess::WaitEvent(const std::function<bool(const Json&)>& match, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  Json found;
  changed_.wait_for(lock, timeout, [&] {
    for (std::size_t i = 0; i < events_.size(); ++i) {
      // Marks the event instead of erasing it, which keeps it visible to Events(). `match` runs
      // with mutex_ held, so it must not call back into this object.
      if (!taken_[i] && match(events_[i])) {
        taken_[i] = true;
        found = events_[i];
        return true;
      }
    }
    return ended_;
  });
  return found;
}

PeerProcess::Json PeerProcess::WaitEvent(const std::string& event, std::chrono::milliseconds timeout) {
  return WaitEvent([&](const Json& j) { return j.value("event", "") == event; }, timeout);
}

std::vector<PeerProcess::Json> PeerProcess::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace testpeer
