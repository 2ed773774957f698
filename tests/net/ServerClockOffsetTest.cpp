/*
 * Checks how a server's timestamp becomes an offset, device time minus server time, and how that
 * offset gives the server's time back. The stored offset goes into each calculation and the new
 * one comes out, so every case stands alone.
 */
#include "net/ServerClockOffset.h"

#include <gtest/gtest.h>

#include <chrono>

namespace net {
namespace {

using std::chrono::milliseconds;

// A fixed device time keeps the expected offsets exact.
const model::DateTime kNow = model::DateTime{milliseconds{1'700'000'000'000}};

struct OffsetCase {
  const char* name;
  double stored;
  model::DateTime serverTime;
  double expected;
};

TEST(ServerClockOffsetTest, FollowsTheFastestReplyAndResetsOnJumps) {
  const OffsetCase cases[] = {
      {"first reply sets it", 0.0, kNow - milliseconds{1200}, 1200.0},
      {"a faster reply replaces it", 3000.0, kNow - milliseconds{1000}, 1000.0},
      {"a reply 3000 ms slower leaves it", 1000.0, kNow - milliseconds{4000}, 1000.0},
      {"a reply 6000 ms slower replaces it", 1000.0, kNow - milliseconds{7000}, 7000.0},
      {"a server ahead of the device gives a negative offset", 0.0, kNow + milliseconds{60000}, -60000.0},
      {"no server time (zero date) leaves it", 1000.0, model::kZeroDate, 1000.0},
      {"no server time (zero date) leaves it unknown", 0.0, model::kZeroDate, 0.0},
      {"the epoch counts as no server time", 1000.0, model::DateTime{}, 1000.0},
  };
  for (const auto& c : cases) {
    // With 1000 stored, a reply 4000 old is only 3000 slower and changes nothing, while one 7000
    // old is taken as a jump and replaces it. A stored 0 means not known yet.
    EXPECT_DOUBLE_EQ(ServerClockOffset::Next(c.stored, c.serverTime, kNow), c.expected) << c.name;
  }
}

TEST(ServerClockOffsetTest, ServerTimeIsDeviceTimeMinusTheOffset) {
  const model::DateTime before = ServerClockOffset::Now();
  const model::DateTime server = ServerClockOffset::ServerTime(-60000.0);
  const model::DateTime after = ServerClockOffset::Now();
  // Subtracting -60000 puts the server one minute ahead.
  EXPECT_GE(server, before + milliseconds{60000});
  EXPECT_LE(server, after + milliseconds{60000});
}

}  // namespace
}  // namespace net
