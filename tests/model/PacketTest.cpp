/*
 * Checks how request and response messages are wrapped in packets, signed, compressed to text and
 * read back. A message becomes compressed text inside a packet, and ToData compresses the packet
 * again, so a round trip crosses two layers: FromData opens the outer one and GetMessage the inner
 * one. The signature tests recompute the hash by hand from a prefix and the message text. The
 * bad-input tables then feed one layer at a time and expect either a JsonError or a null packet.
 */
#include <gtest/gtest.h>

#include "model/codec/CodecUtil.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestMatchAction.h"
#include "model/request/RequestPacket.h"
#include "model/response/CommonResponseStatus.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponsePacket.h"
#include "tests/model/DeflateStream.h"
#include "tests/model/LogLines.h"
#include "tests/model/TestTz.h"

namespace model {
namespace {

// Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "\"" + std::string at -O3.
std::string Quoted(const Bytes& bytes) {
  // Gives raw bytes the same outer form that Compressed returns, a Base64 text in quotes, without
  // compressing them. The tables can so pass in streams of another format or cut short.
  std::string quoted(1, '"');
  quoted += CodecUtil::Base64FromBytes(bytes);
  quoted += '"';
  return quoted;
}

// The returned text already carries its surrounding quotes, so it can be pasted as a JSON string
// value. The result is dereferenced unchecked, so pass only text that compresses.
std::string Compressed(std::string_view json) { return *CodecUtil::CompressAsString(json); }

// RequestRoundTrip checks the prompt and the move index 3 again after decoding, so a change here
// must be made there too.
RequestMatchAction SampleRequest() {
  return RequestMatchAction(Text("match-1"), Text("prompt-9"), Text("MOVE"), 3, std::nullopt);
}

TEST(Packets, RequestPacketLayout) {
  const auto request = SampleRequest();
  const RequestPacket packet(Text("sock-42"), request);
  EXPECT_EQ(packet.requestID, request.requestID);
  ASSERT_TRUE(packet.requestMessageData);
  EXPECT_EQ(packet.requestMessageData, request.ToData());
  // The signed text is the prefix followed directly by the message text, quotes included. The MD5
  // of that text is appended to it before the SHA-1 is taken.
  const std::string s = "sock-42" + *packet.requestMessageData;
  EXPECT_EQ(packet.requestSignature, CodecUtil::Sha1(s + CodecUtil::Md5(s)));
  // SHA-1 gives 20 bytes, written as two hex digits each, hence 40 characters.
  EXPECT_EQ(packet.requestSignature->size(), 40u);
  EXPECT_FALSE(packet.requestSessionID);
  EXPECT_FALSE(packet.requestAuthData);

  const auto wire = packet.ToData();
  ASSERT_TRUE(wire);
  const auto inner = CodecUtil::DecompressAsString(std::string_view(*wire));
  ASSERT_TRUE(inner);
  // The key check below depends on a Json type that keeps the order of the text; sorted keys would
  // put requestAuthData first.
  const auto json = Json::parse(*inner);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  // Vectors are compared, so both order and presence count. The last two fields are unset in this
  // packet and must still be written.
  EXPECT_EQ(keys, (std::vector<std::string>{"requestID", "requestMessageData", "requestSignature", "requestSessionID",
                                            "requestAuthData"}));
  EXPECT_NE(inner->find(R"("requestMessageData":"\"eJ)"), std::string::npos);  // quotes escaped inside
  // The message text is a compressed layer of its own, so it is opened separately from the packet.
  const auto message = Json::parse(*CodecUtil::DecompressAsString(std::string_view(*packet.requestMessageData)));
  EXPECT_EQ(message.begin().key(), "_class");
  EXPECT_EQ(message["_class"], "com.orvek.tabby.game.model.request.RequestMatchAction");
}

TEST(Packets, SignatureRules) {
  const auto request = SampleRequest();
  const RequestPacket bySocket(Text("sock-42"), request);
  // The prefix is not taken from the packet: the checking side has to supply the same one that was
  // used for signing.
  EXPECT_TRUE(bySocket.IsSignatureValid(Text("sock-42")));
  EXPECT_FALSE(bySocket.IsSignatureValid(Text("sock-43")));
  EXPECT_FALSE(bySocket.IsSignatureValid(std::nullopt));

  // A missing prefix signs like an empty one. The hash then covers the message text alone, and
  // checking with empty text succeeds.
  const RequestPacket noPrefix(Text(std::nullopt), request);
  const std::string s = *noPrefix.requestMessageData;
  EXPECT_EQ(noPrefix.requestSignature, CodecUtil::Sha1(s + CodecUtil::Md5(s)));
  EXPECT_TRUE(noPrefix.IsSignatureValid(Text("")));
  // Over the Base64 without its quotes the value differs.
  const std::string bare = s.substr(1, s.size() - 2);
  EXPECT_NE(noPrefix.requestSignature, CodecUtil::Sha1(bare + CodecUtil::Md5(bare)));

  const RequestPacket byPath(request, Text("/requestLogin"));
  EXPECT_TRUE(byPath.IsSignatureValid(Text("/requestLogin")));
  // The signature checks out with the player ID alone as prefix, while the third argument ends up
  // in requestAuthData.
  const RequestPacket byPlayer(request, Text("player-1"), Text("auth"));
  EXPECT_TRUE(byPlayer.IsSignatureValid(Text("player-1")));
  EXPECT_EQ(byPlayer.requestAuthData, "auth");

  // Without message data there is nothing to sign, so generating and checking both answer false.
  RequestPacket empty;
  EXPECT_FALSE(empty.GenerateSignature(Text("x")));
  EXPECT_FALSE(empty.IsSignatureValid(Text("x")));
}

TEST(Packets, RequestRoundTrip) {
  const auto request = SampleRequest();
  const RequestPacket packet(Text("sock"), request);
  const auto back = RequestPacket::FromData(packet.ToData());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsSignatureValid(Text("sock")));
  // GetMessage returns a base type, and the cast succeeds only if the concrete class was rebuilt
  // from the message's _class.
  const auto message = std::dynamic_pointer_cast<RequestMatchAction>(back->GetMessage());
  ASSERT_TRUE(message);
  EXPECT_EQ(message->requestMoveIndex, 3);
  EXPECT_EQ(message->requestPromptID, "prompt-9");
  EXPECT_EQ(message->requestID, request.requestID);
}

TEST(Packets, ResponseRoundTrip) {
  // POSIX zone texts count the offset westwards, so UTC-8 means eight hours ahead of UTC. 10:00
  // UTC is therefore written as 18:00 with +0800 below. The previous zone returns when tz leaves
  // scope.
  testing::ScopedTz tz("UTC-8");
  ResponseMatchAction reply;
  reply._class = std::string(ResponseMatchAction::kTypeName);
  reply.responseStatus = EnumName(CommonResponseStatus::SUCCESS);
  reply.responseActionAction = "MOVE";
  // The value is beyond 32 bits, so a narrower type on the way would change it.
  reply.responsePlayerCountdownRemaining = 123456789012;
  reply.responseServerTime = DateText::Parse("2024-05-01T10:00:00.250Z").value();
  const ResponsePacket packet(reply);
  const auto back = ResponsePacket::FromData(packet.ToData());
  ASSERT_TRUE(back);
  const auto message = std::dynamic_pointer_cast<ResponseMatchAction>(back->GetMessage());
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->IsResponseSuccess());
  EXPECT_EQ(message->responsePlayerCountdownRemaining, 123456789012);
  EXPECT_EQ(message->responseServerTime, reply.responseServerTime);
  EXPECT_NE(message->ToString().find("\"$date\":\"2024-05-01T18:00:00.250+0800\""), std::string::npos);
}

TEST(Packets, StatusNames) {
  EXPECT_EQ(EnumName(CommonResponseStatus::ERR_NETWORK_ERROR), "ERR_NETWORK_ERROR");
  // Pins the numeric value, so an enumerator inserted ahead of this one fails here.
  EXPECT_EQ(static_cast<int>(CommonResponseStatus::ERR_HTTP_ERROR), 17);
  EXPECT_EQ(EnumFromName<CommonResponseStatus>("ERR_SERVER_MAINTENANCE"), CommonResponseStatus::ERR_SERVER_MAINTENANCE);
}

// What the transports may receive. Every bad text is an error or a null result for the
// caller, never a crash: the sanitizer build runs this table.
TEST(Packets, BadReceivedTexts) {
  const std::string goodReply = R"({"_class":"com.orvek.tabby.game.model.response.ResponseMatchAction"})";
  const std::string goodPacket = R"({"responseMessageData":)" + Compressed(goodReply) + "}";
  auto truncated = *CodecUtil::Compress(std::string_view(goodPacket));
  // Quoted later turns the shortened bytes into valid Base64, so the fault shows up only when the
  // stream is inflated.
  truncated.resize(truncated.size() - 5);
  struct Case {
    const char* name;
    std::string text;
    bool throws;  // else: a null result (the compressed layer failed and logged)
  };
  // The expected result depends on the stage that fails. Text that is not a quoted Base64 string
  // throws, a stream that does not inflate gives null, and inflated text that is not a proper
  // packet throws again. The literal null is no error and gives a null packet, while empty text
  // throws.
  const std::vector<Case> cases = {
      {"not JSON", "hello", true},
      {"empty", "", true},
      {"unquoted", Compressed(goodPacket).substr(1, Compressed(goodPacket).size() - 2), true},
      {"invalid Base64", "\"eJ*&^%\"", true},
      {"Base64 without padding", "\"eJzLK83JAQAEXwG\"", true},
      {"a number", "42", true},
      {"an object", R"({"responseMessageData":null})", true},
      {"raw deflate", Quoted(DeflateStream(goodPacket, -15)), false},
      {"gzip", Quoted(DeflateStream(goodPacket, 31)), false},
      {"truncated", Quoted(truncated), false},
      {"inflates to not JSON", Compressed("{\"responseMessageData\":"), true},
      {"packet is a list", Compressed("[1,2]"), true},
      {"field is a number", Compressed(R"({"responseMessageData":5})"), true},
      {"null literal", "null", false},
  };
  for (const auto& c : cases) {
    testing::LogLines log;
    if (c.throws) {
      EXPECT_THROW(ResponsePacket::FromData(c.text), JsonError) << c.name;
    } else {
      // The pointer also stays null when the call throws, so EXPECT_NO_THROW is what tells a quiet
      // null result from an exception.
      Ref<ResponsePacket> packet;
      EXPECT_NO_THROW(packet = ResponsePacket::FromData(c.text)) << c.name;
      EXPECT_FALSE(packet) << c.name;
    }
  }
}

TEST(Packets, BadMessagesInsideAGoodPacket) {
  struct Case {
    const char* name;
    Text messageData;
  };
  // A _class must name a known response: request and record classes exist but are refused here.
  // Fields are strict as well, so neither null nor "1" passes for a number.
  const std::vector<Case> cases = {
      {"unknown class", Compressed(R"({"_class":"com.orvek.tabby.game.model.response.ResponseNoSuchThing"})")},
      {"no class", Compressed(R"({"responseStatus":"SUCCESS"})")},
      {"a request class", Compressed(R"({"_class":"com.orvek.tabby.game.model.request.RequestMatchAction"})")},
      {"a record class", Compressed(R"({"_class":"com.orvek.tabby.game.model.Match"})")},
      {"null where a number is",
       Compressed(R"({"_class":"com.orvek.tabby.game.model.response.ResponseMatchAction","responseSequence":null})")},
      {"string where a number is",
       Compressed(R"({"_class":"com.orvek.tabby.game.model.response.ResponseMatchAction","responseSequence":"1"})")},
      {"string where a record is",
       Compressed(R"({"_class":"com.orvek.tabby.game.model.response.ResponseMatchAction","responseMove":"e4"})")},
      {"missing text", std::nullopt},
  };
  for (const auto& c : cases) {
    // The message text is set directly on an empty packet, which leaves the outer layer out of the
    // test.
    ResponsePacket packet;
    packet.responseMessageData = c.messageData;
    EXPECT_THROW(packet.GetMessage(), JsonError) << c.name;
  }
  // The unknown reply still reads as its concrete class directly.
  const auto direct = JsonUtil::DecompressJson<ResponseMatchAction>(
      Text(Compressed(R"({"_class":"com.orvek.tabby.game.model.response.ResponseNoSuchThing","responseSequence":4})")));
  // The caller names the type here, so the unknown _class does not matter; GetMessage has to
  // choose the type by it and throws.
  ASSERT_TRUE(direct);
  EXPECT_EQ(direct->responseSequence, 4);
}

}  // namespace
}  // namespace model
