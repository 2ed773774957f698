/*
 * Gives test clients a two-second connection limit and reconnection delays from 50 to 200 ms.
 */
#include "FastSocketOptions.h"

namespace testpeer {

platform::SocketIOOptions FastSocketOptions() {
  using namespace std::chrono_literals;
  platform::SocketIOOptions options;
  options.connectTimeout = 2000ms;
  options.reconnectionDelay = 50ms;
  options.reconnectionDelayMax = 200ms;
  return options;
}

}  // namespace testpeer
