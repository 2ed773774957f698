#pragma once
// The one redacting view through which records reach log lines: the JSON of a record
// without the keys that hold secrets (player secret, e-mail, tokens, receipts, device
// id, and the compressed texts that carry them), at any depth.
#include <string>
#include <string_view>

#include "model/codec/JsonUtil.h"

namespace model {

class LogView {
 public:
  static bool IsSecretKey(std::string_view key);
  static Json Redacted(Json json);

  template <class T>
  static std::string Of(const T& value) {
    return JsonUtil::Dump(Redacted(JsonUtil::Parse(JsonUtil::ToJson(value))));
  }
};

}  // namespace model
