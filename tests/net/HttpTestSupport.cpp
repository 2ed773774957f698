/*
 * Steps a Runtime against the wall clock and provides the two kinds of endpoint the HTTP tests
 * connect to: a peer process running a script, and a port that refuses connections. Both loops
 * sleep 2 ms between steps of 0.005, so runtime time and real time do not match exactly.
 */
#include "HttpTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <thread>

namespace net::test {

bool StepUntil(platform::Runtime& runtime, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // The condition is tested before the deadline, so one that already holds returns true without
    // a step, and the last step's result still counts.
    if (std::chrono::steady_clock::now() > deadline) return false;
    runtime.Step(0.005f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void StepFor(platform::Runtime& runtime, std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < deadline) {
    runtime.Step(0.005f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::unique_ptr<testpeer::PeerProcess> StartHttpPeer() {
  testpeer::PeerOptions options;
  options.script = "http_peer.js";
  return std::make_unique<testpeer::PeerProcess>(options);
}

std::string HttpUrl(const testpeer::PeerProcess& peer) { return "http://127.0.0.1:" + std::to_string(peer.Port()); }

RefusingPort::RefusingPort() {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, which getsockname then writes back into address. If
  // any call fails, port_ stays 0 for the caller to check.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port_ = ntohs(address.sin_port);
  }
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace net::test
