#pragma once
// Where model/ writes its few error lines ("Error decompressing bytes : ..."). model/
// knows nothing of the runtime, so the log is a sink that a higher layer installs
// (net::CodecLog::Install routes it to platform::Log); until then lines go to stderr.
// Safe from any thread.
#include <functional>
#include <string_view>

namespace model {

class ModelLog {
 public:
  using Sink = std::function<void(std::string_view)>;

  static void Error(std::string_view text);
  // An empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

}  // namespace model
