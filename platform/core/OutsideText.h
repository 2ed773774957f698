#pragma once
// Text that came from outside (a server, a file, a peer) on its way into a log line:
// cut to a bounded length, with control characters escaped, so that it can neither
// flood the log nor forge lines or drive the terminal. Every such value goes through
// here.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class OutsideText {
 public:
  static constexpr std::size_t kDefaultLimit = 200;
  // For a whole record logged as JSON (secrets already redacted).
  static constexpr std::size_t kRecordLimit = 2000;

  // At most `limit` bytes of the text (never half a UTF-8 character), then, when cut,
  // "...(N bytes)" with the whole size. Control characters read \n, \r, \t, \xNN
  // (C0 and DEL) or \u00NN (C1); a backslash reads \\.
  static std::string Of(std::string_view text, std::size_t limit = kDefaultLimit);
};

}  // namespace platform
