#pragma once
// The date text of the wire: "yyyy-MM-ddTHH:mm:ss.fff" in the device's local time
// followed by its UTC offset without a colon ("+0800", "-0530"). The offset is the
// system's local zone (TZ) at the instant written, read at run time.
#include <optional>
#include <string>
#include <string_view>

#include "model/codec/Types.h"

namespace model {

class DateText {
 public:
  static DateTime Now();

  // Offset of the local zone from UTC at that instant, in whole minutes.
  static int LocalOffsetMinutes(DateTime instant);

  static std::string Format(DateTime instant);

  // ISO 8601 date-time with "Z", "+hh:mm", "+hhmm" or "+hh"; without a zone it is read
  // as local time. Nothing for any other text.
  static OptDate Parse(std::string_view text);
};

}  // namespace model
