/*
 * Gives model/'s log sink a function that writes each text as a platform error.
 */
#include "net/CodecLog.h"

#include "model/codec/ModelLog.h"
#include "platform/core/Log.h"

namespace net {

void CodecLog::Install() {
  model::ModelLog::SetSink([](std::string_view text) { platform::Log::Error(text); });
}

}  // namespace net
