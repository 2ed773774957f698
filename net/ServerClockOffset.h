#pragma once
// The server-clock offset both transports keep: device clock minus server clock, in
// milliseconds, 0 while unknown. A reply replaces it when it is unknown, when the
// reply's offset is smaller (it travelled faster), or when the two differ by more than
// five seconds (a clock moved). A reply without a server time (the zero date, or the
// epoch) leaves it as it is.
#include <atomic>

#include "model/codec/Types.h"
#include "model/response/ResponseMessage.h"

namespace net {

class ServerClockOffset {
 public:
  static constexpr double kResetMilliseconds = 5000.0;

  // The offset after a reply with `serverTime` arrived at device time `now`.
  static double Next(double stored, model::DateTime serverTime, model::DateTime now);
  // Applies the rule to a shared offset; safe against concurrent updates.
  static void Update(std::atomic<double>& stored, const model::ResponseMessage& reply);
  // Device time now minus the offset.
  static model::DateTime ServerTime(double offsetMilliseconds);
  static model::DateTime Now();
};

}  // namespace net
