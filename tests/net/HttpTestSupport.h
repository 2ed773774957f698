#pragma once
// What the HTTP transport's tests share: the HTTP peer (tests/peer/http_peer.js) on a
// free loopback port, a runtime to run the request routines, and bounded waits.
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "PeerProcess.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace net::test {

// A component with no behaviour of its own, to own the request routines.
class RoutineHost : public platform::Component {};

// Steps `runtime` in real time until `done` holds or `limit` passes; true when it held.
bool StepUntil(platform::Runtime& runtime, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5));
// Steps for about `duration` of real time.
void StepFor(platform::Runtime& runtime, std::chrono::milliseconds duration);

// The HTTP peer, started for one test.
std::unique_ptr<testpeer::PeerProcess> StartHttpPeer();
std::string HttpUrl(const testpeer::PeerProcess& peer);

// A loopback port bound to a socket that does not listen: connecting is refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace net::test
