#pragma once
// Routes model/'s error lines ("Error decompressing bytes : ...") to the process log.
// The socket and HTTP clients call Install when they are built; calling it again is
// harmless.
namespace net {

class CodecLog {
 public:
  static void Install();
};

}  // namespace net
