/*
 * Sends error text to a replaceable sink, or to stderr while none is set; one mutex guards the
 * sink, and both are created on first use.
 */
#include "model/codec/ModelLog.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace model {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

ModelLog::Sink& CurrentSink() {
  static ModelLog::Sink sink;
  return sink;
}

}  // namespace

void ModelLog::Error(std::string_view text) {
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    // Copied so that the call runs outside the lock; a sink that itself calls Error or SetSink
    // would otherwise deadlock.
    sink = CurrentSink();
  }
  if (sink) {
    sink(text);
  } else {
    std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
  }
}

ModelLog::Sink ModelLog::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace model
