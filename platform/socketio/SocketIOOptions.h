#pragma once
// Settings of one Socket.IO connection. The defaults are what the game uses; tests
// shorten the delays so that reconnection and time-outs can be awaited quickly.
#include <chrono>
#include <cstddef>
#include <limits>
#include <string>

namespace platform {

struct SocketIOOptions {
  // From the start of an attempt to the namespace's connect packet.
  std::chrono::milliseconds connectTimeout{5000};

  bool reconnection = true;
  int reconnectionAttempts = std::numeric_limits<int>::max();
  std::chrono::milliseconds reconnectionDelay{1000};
  std::chrono::milliseconds reconnectionDelayMax{5000};
  double randomizationFactor = 0.5;

  // A PEM file of CA certificates trusted in addition to the system's store
  // (empty: the system's store alone). Certificate and host-name checks are always on.
  std::string extraCaFile;

  // Larger messages from the server are read, discarded and logged.
  std::size_t maxMessageBytes = 4 * 1024 * 1024;

  // Events emitted while the namespace is not connected wait here (sent on connect).
  std::size_t maxBufferedPackets = 1024;
};

}  // namespace platform
