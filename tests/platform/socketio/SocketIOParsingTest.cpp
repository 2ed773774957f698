/*
 * Feeds fixed text to the parsers beneath the Socket.IO client and compares the results, with no
 * server or network involved. The layers nest: an Engine.IO packet gives up its first character as
 * the type, its body is parsed as a Socket.IO packet, and that packet's data is parsed as an
 * event. URLs, the opening handshake and the reconnection delays are checked on their own. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/socketio/EngineIOHandshake.h"
#include "platform/socketio/EngineIOPacket.h"
#include "platform/socketio/ReconnectBackoff.h"
#include "platform/socketio/SocketIOEvent.h"
#include "platform/socketio/SocketIOPacket.h"
#include "platform/socketio/SocketIOUrl.h"

namespace platform {
namespace {

// When ok is false the other fields are placeholders and are not compared. The port is text,
// because a default such as "443" is filled in as text too.
struct UrlCase {
  const char* url;
  bool ok;
  bool tls;
  const char* host;
  const char* port;
};

TEST(SocketIOUrlTest, ParsesEndpoints) {
  // The scheme is matched without regard to case, while the host keeps its spelling. IPv6 brackets
  // are stripped, a missing port follows from the scheme, and ports 0 and 70000 fall outside 1 to
  // 65535.
  const UrlCase cases[] = {
      {"ws://127.0.0.1:9004", true, false, "127.0.0.1", "9004"},
      {"wss://game.example:443/", true, true, "game.example", "443"},
      {"https://game.example", true, true, "game.example", "443"},
      {"http://game.example", true, false, "game.example", "80"},
      {"WSS://Game.Example:8443", true, true, "Game.Example", "8443"},
      {"ws://[::1]:9004", true, false, "::1", "9004"},
      {"ws://host:9004/?x=1", true, false, "host", "9004"},
      {"ftp://host", false, false, "", ""},
      {"host:9004", false, false, "", ""},
      {"ws://:9004", false, false, "", ""},
      {"ws://host:0", false, false, "", ""},
      {"ws://host:70000", false, false, "", ""},
      {"ws://host:12ab", false, false, "", ""},
      {"ws://user@host", false, false, "", ""},
      {"ws://host/chat", false, false, "", ""},  // other namespaces are not spoken
      {"ws://ho st", false, false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto url = SocketIOUrl::Parse(c.url);
    ASSERT_EQ(url.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(url->tls, c.tls);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    // The target is the same for each accepted URL, so a query such as "?x=1" is dropped and not
    // merged.
    EXPECT_EQ(url->Target(), "/socket.io/?EIO=3&transport=websocket");
  }
}

TEST(SocketIOUrlTest, KnowsLoopback) {
  struct Case {
    const char* url;
    bool loopback;
  };
  // The whole 127.x.x.x range counts, not just 127.0.0.1. Names are compared in full: a prefix
  // test would wrongly accept "127.0.0.1.example" and "localhost.example".
  const Case cases[] = {
      {"ws://localhost:9004", true},     {"ws://LocalHost:9004", true},  {"ws://127.0.0.1:9004", true},
      {"ws://127.8.9.10:9004", true},    {"ws://[::1]:9004", true},      {"ws://127.0.0.1.example:1", false},
      {"ws://192.0.2.7:9004", false},    {"ws://game.example", false},   {"ws://[::2]:9004", false},
      {"ws://localhost.example", false}, {"ws://0.0.0.0:1", false},
  };
  for (const auto& c : cases) {
    const auto url = SocketIOUrl::Parse(c.url);
    ASSERT_TRUE(url) << c.url;
    EXPECT_EQ(url->OnLoopback(), c.loopback) << c.url;
  }
}

TEST(SocketIOPacketTest, ParsesFraming) {
  // Without a namespace the packet belongs to "/". The data stays raw JSON text at this stage, and
  // reading it is left to SocketIOEvent.
  auto event = SocketIOPacket::Parse("2[\"a\",\"b\"]");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->type, SocketIOPacket::Type::Event);
  EXPECT_EQ(event->nsp, "/");
  EXPECT_FALSE(event->id);
  EXPECT_EQ(event->data, "[\"a\",\"b\"]");

  // Read from left to right: type 2, a namespace that runs to the comma, the digits 17 as the id,
  // and the rest as data.
  auto withNspAndId = SocketIOPacket::Parse("2/chat,17[\"a\"]");
  ASSERT_TRUE(withNspAndId);
  EXPECT_EQ(withNspAndId->nsp, "/chat");
  EXPECT_EQ(withNspAndId->id, 17u);
  EXPECT_EQ(withNspAndId->data, "[\"a\"]");

  auto connect = SocketIOPacket::Parse("0");
  ASSERT_TRUE(connect);
  EXPECT_EQ(connect->type, SocketIOPacket::Type::Connect);
  EXPECT_TRUE(connect->data.empty());

  // The "1-" after type 5 is the number of binary attachments. It is not optional for this type,
  // as "5-[]" and "5x-[]" below are refused.
  auto binary = SocketIOPacket::Parse("51-[\"a\",{\"_placeholder\":true,\"num\":0}]");
  ASSERT_TRUE(binary);
  EXPECT_EQ(binary->type, SocketIOPacket::Type::BinaryEvent);

  // The last entry is type 2 followed by a 19-digit id, too large for 32 bits. It has to be
  // refused, not cut down to some other id.
  for (const char* bad : {"", "7", "x", "5-[]", "5x-[]", "21234567890123456789[]"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(SocketIOPacket::Parse(bad));
  }
}

TEST(SocketIOPacketTest, EncodesEventsAsJsonArrays) {
  // The argument is sent as a JSON string even when it already holds JSON, so its own quotes are
  // escaped once more.
  EXPECT_EQ(SocketIOPacket::EncodeEvent("requestMessage", "\"abc\""), "2[\"requestMessage\",\"\\\"abc\\\"\"]");
  // FromData expects the bare array, so the leading type digit is cut off first.
  auto back = SocketIOEvent::FromData(SocketIOPacket::EncodeEvent("e", "line\nbreak").substr(1));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->arg, "line\nbreak");
}

TEST(SocketIOEventTest, AcceptsOnlyANameAndAStringArgument) {
  auto plain = SocketIOEvent::FromData("[\"responseMessage\",\"text\"]");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->name, "responseMessage");
  EXPECT_EQ(plain->arg, "text");
  auto bare = SocketIOEvent::FromData("[\"ping\"]");
  ASSERT_TRUE(bare);
  // A missing argument stays empty as an optional, which keeps it apart from an argument that is
  // an empty string.
  EXPECT_FALSE(bare->arg);
  // Numbers, objects and null are refused as arguments and never converted to text.
  for (const char* bad : {"", "[", "[]", "{}", "[1]", "[\"e\",1]", "[\"e\",{\"a\":1}]", "[\"e\",null]",
                          "[[[[[[\"deep\"]]]]]]", "\"e\""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(SocketIOEvent::FromData(bad));
  }
}

TEST(EngineIOPacketTest, ReadsTheTypeAndKeepsTheBody) {
  struct Case {
    const char* text;
    std::optional<EngineIOPacketType> type;
    const char* body;
  };
  // Types run from 0 to 6. "7" lies just above that range and "/" just below it, being the
  // character before "0" in ASCII, so both bounds are tested.
  const Case cases[] = {
      {"0{\"sid\":\"a\"}", EngineIOPacketType::Open, "{\"sid\":\"a\"}"},
      {"1", EngineIOPacketType::Close, ""},
      {"2probe", EngineIOPacketType::Ping, "probe"},
      {"3", EngineIOPacketType::Pong, ""},
      {"42[\"a\",\"b\"]", EngineIOPacketType::Message, "2[\"a\",\"b\"]"},
      {"5", EngineIOPacketType::Upgrade, ""},
      {"6", EngineIOPacketType::Noop, ""},
      {"7", std::nullopt, ""},
      {"/", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto packet = EngineIOPacket::Parse(c.text);
    ASSERT_EQ(packet.has_value(), c.type.has_value()) << c.text;
    if (!packet) continue;
    EXPECT_EQ(packet->type, *c.type) << c.text;
    EXPECT_EQ(packet->body, c.body) << c.text;
    // Encoding a parsed packet must give back the exact input.
    EXPECT_EQ(EngineIOPacket::Encode(packet->type, packet->body), c.text);
  }
}

TEST(EngineIOHandshakeTest, ReadsSessionAndHeartbeat) {
  auto hs = EngineIOHandshake::Parse(R"({"sid":"abc","upgrades":[],"pingInterval":300,"pingTimeout":200})");
  ASSERT_TRUE(hs);
  EXPECT_EQ(hs->sid, "abc");
  EXPECT_EQ(hs->pingInterval.count(), 300);
  EXPECT_EQ(hs->pingTimeout.count(), 200);

  // An unusable heartbeat value falls back to a default, here 25000 and 20000 ms, and the
  // handshake still counts. The session id has no such fallback: missing, empty or not a string,
  // it fails the parse.
  auto defaults = EngineIOHandshake::Parse(R"({"sid":"abc","pingInterval":-5,"pingTimeout":"x"})");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->pingInterval.count(), 25000);
  EXPECT_EQ(defaults->pingTimeout.count(), 20000);

  for (const char* bad : {"", "{", "[]", "{}", R"({"sid":""})", R"({"sid":5})", "null"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(EngineIOHandshake::Parse(bad));
  }
}

TEST(ReconnectBackoffTest, DelaysGrowWithJitterUpToTheCap) {
  using std::chrono::milliseconds;
  // With no jitter the delay is 100 * 2^(n-1). Attempt 5 would give 1600 and is capped at 1000.
  // Attempt 1000 checks that the doubling does not overflow before the cap applies.
  ReconnectBackoff fixed(milliseconds(100), milliseconds(1000), 0.0, 1);
  EXPECT_EQ(fixed.Delay(1).count(), 100);
  EXPECT_EQ(fixed.Delay(2).count(), 200);
  EXPECT_EQ(fixed.Delay(3).count(), 400);
  EXPECT_EQ(fixed.Delay(5).count(), 1000);
  EXPECT_EQ(fixed.Delay(1000).count(), 1000);

  ReconnectBackoff jittered(milliseconds(1000), milliseconds(5000), 0.5, 42);
  std::set<long long> seen;
  for (int i = 0; i < 50; ++i) {
    // A jitter of 0.5 moves the 1000 ms base by up to half of it either way, hence 500 to 1500.
    auto d = jittered.Delay(1).count();
    EXPECT_GE(d, 500);
    EXPECT_LE(d, 1500);
    seen.insert(d);
  }
  EXPECT_GT(seen.size(), 10u);  // randomised, not one fixed value
  // The cap applies after the jitter. Otherwise a capped 5000 could still grow to 7500.
  for (int i = 0; i < 50; ++i) EXPECT_LE(jittered.Delay(10).count(), 5000);
}

}  // namespace
}  // namespace platform
