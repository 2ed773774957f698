// The records a login reply carries, through their decoders: Player, Match and
// GameConfig from their compressed text. The first byte picks the record (by its
// value mod 3) and whether the input is that text itself or the record's JSON,
// compressed here (values 3 and up), so that the JSON reader behind the zlib and
// Base64 layers is reached. A JsonError or a null record is the expected answer to
// bad input; anything else escaping, a crash, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/Match.h"
#include "model/Player.h"
#include "fuzz/model/QuietModelLog.h"
#include "model/codec/CodecUtil.h"
#include "model/codec/JsonError.h"
#include "model/codec/JsonUtil.h"
#include "model/config/GameConfig.h"

namespace {

void Decode(int record, const model::Text& text) {
  try {
    switch (record) {
      case 0:
        if (const auto player = model::Player::FromData(text)) (void)model::JsonUtil::ToJson(*player);
        break;
      case 1:
        if (const auto match = model::Match::FromData(text)) (void)model::JsonUtil::ToJson(*match);
        break;
      default:
        if (const auto config = model::GameConfig::FromData(text)) (void)model::JsonUtil::ToJson(*config);
        break;
    }
  } catch (const model::JsonError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietModelLog();
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int record = data[0] % 3;
  if (data[0] % 6 < 3) {
    Decode(record, input);
  } else {
    Decode(record, model::CodecUtil::CompressAsString(input));
  }
  return 0;
}
