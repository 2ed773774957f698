// Received text through the reply road: ResponsePacket::FromData, then GetMessage.
// The first byte picks how far in the input starts, so that the fuzzer also reaches
// the JSON reader behind the zlib and Base64 layers:
//   0: the input is the received text itself;
//   1: the input is the packet's JSON, compressed here;
//   2: the input is the reply message's JSON, compressed into a packet here.
// A JsonError (or a null result) is the expected answer to bad input; anything else
// escaping, a crash, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/model/QuietModelLog.h"
#include "model/codec/CodecUtil.h"
#include "model/codec/JsonError.h"
#include "model/response/ResponsePacket.h"

namespace {

void Decode(const model::Text& received) {
  try {
    const auto packet = model::ResponsePacket::FromData(received);
    if (!packet) return;
    if (const auto message = packet->GetMessage()) {
      (void)message->IsResponseSuccess();
      (void)message->ToString();
    }
  } catch (const model::JsonError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietModelLog();
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      Decode(input);
      break;
    case 1:
      Decode(model::CodecUtil::CompressAsString(input));
      break;
    default: {
      const auto message = model::CodecUtil::CompressAsString(input);
      if (!message) return 0;
      const std::string packet = "{\"responseMessageData\":" + *message + "}";
      Decode(model::CodecUtil::CompressAsString(packet));
      break;
    }
  }
  return 0;
}
