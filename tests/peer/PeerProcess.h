#pragma once
// Runs tests/peer/peer.js (the Node Socket.IO 2 server) for one test and talks to it
// over its stdin and stdout. The peer dies with the test process: it exits when its
// stdin closes and is killed by the kernel when its parent dies.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace testpeer {

struct PeerOptions {
  std::string script = "peer.js";  // the peer to run, in tests/peer/ (http_peer.js: the HTTP paths)
  std::string tlsCert;  // PEM files; both set serves wss
  std::string tlsKey;
  int pingIntervalMs = 25000;
  int pingTimeoutMs = 20000;
};

class PeerProcess {
 public:
  using Json = nlohmann::json;

  explicit PeerProcess(PeerOptions options = {});
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // Empty when the peer started; otherwise why not.
  const std::string& StartError() const { return startError_; }
  int Port() const { return port_; }
  int SilentPort() const { return silentPort_; }
  // "ws://127.0.0.1:<port>" or "wss://…".
  std::string Url() const;

  // Sends a command and waits for its acknowledgement; the ack line, or null on time-out.
  Json Command(Json command, std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Waits for an event line matching `match` that was not yet taken by an earlier
  // wait; returns it (and takes it), or null on time-out.
  Json WaitEvent(const std::function<bool(const Json&)>& match,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
  Json WaitEvent(const std::string& event, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Every event line seen so far (taken or not).
  std::vector<Json> Events() const;

 private:
  void ReadLoop();

  PeerOptions options_;
  int pid_ = -1;
  int stdinFd_ = -1;
  int stdoutFd_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Json> events_;
  std::vector<bool> taken_;
  std::deque<Json> acks_;
  bool ready_ = false;
  bool ended_ = false;
  int nextId_ = 1;
  int port_ = 0;
  int silentPort_ = 0;
  std::string startError_;
};

}  // namespace testpeer
