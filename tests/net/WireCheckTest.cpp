// Hands our encoded packets to tests/peer/wirecheck.js, which decodes them with Node's
// own zlib and crypto, and decodes the texts it built. A self round trip could not
// tell a raw-deflate or gzip mix-up, a wrong signature input or a mangled number.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "model/codec/CodecUtil.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestMatchAction.h"
#include "model/request/RequestPacket.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponsePacket.h"
#include "model/time/DateText.h"
#include "tests/model/TestTz.h"

namespace net {
namespace {

using model::Json;
using model::Text;
using model::testing::ScopedTz;

std::string SourceDir() {
  // getenv gives null when the variable is unset; the script path then starts at the working
  // directory, so the test must be run from the source root.
  const char* dir = std::getenv("CHESS_SOURCE_DIR");
  return dir ? dir : ".";
}

// Runs the script with `input` on stdin; its stdout, and whether it exited with 0.
bool RunWireCheck(const std::string& input, std::string& output) {
  // mkstemp creates the file and overwrites the six X in place, so the template must be a writable
  // array and not a pointer to a literal.
  char path[] = "/tmp/wirecheck-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  {
    // The inner scope closes the stream and so flushes the input to disk before node opens the
    // file.
    std::ofstream file(path);
    file << input;
  }
  close(fd);
  // popen opens a pipe in one direction only, so the input comes from a file by redirection while
  // the pipe carries stdout. The single quotes keep a path with spaces in one piece.
  const std::string command = "node '" + SourceDir() + "/tests/peer/wirecheck.js' < '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    unlink(path);
    return false;
  }
  // The output is read in blocks until fread returns 0, and each block is appended by its length.
  // This must come before pclose, which closes our end of the pipe.
  std::array<char, 4096> buffer{};
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  // pclose waits for the command and returns a wait status, not an exit code: exit code 1 is not
  // the number 1 here. The macros unpack it, and a command ended by a signal counts as a failure.
  // The input file is removed only after this wait.
  const int status = pclose(pipe);
  unlink(path);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

model::DateTime Utc(const char* text) { return model::DateText::Parse(text).value(); }

TEST(WireCheck, NodeReadsOurPacketsAndWeReadItsTexts) {
  // Without node the test fails here instead of being skipped, with the reason in its message.
  ASSERT_EQ(std::system("command -v node >/dev/null 2>&1"), 0) << "node is not on PATH (scripts/setup installs it)";
  // POSIX zone texts count hours west of Greenwich, so "UTC-8" lies eight hours east. That is why
  // 01:02:05.070Z is expected as 09:02:05.070+0800 below, whatever zone the machine uses.
  ScopedTz tz("UTC-8");

  // The two-byte UTF-8 letter and the embedded quotes test that text survives escaping,
  // compression and signing unchanged.
  model::RequestMatchAction request(Text("match-\xc3\xa9"), Text("prompt \"9\""), Text("MOVE"), 3, std::nullopt);
  request.requestScheduledTime = Utc("2024-03-09T01:02:05.070Z");
  const model::RequestPacket requestPacket(Text("sock-42"), request);

  model::ResponseMatchAction reply;
  reply._class = std::string(model::ResponseMatchAction::kTypeName);
  reply.responseStatus = "SUCCESS";
  // This is 2^53 + 1, which a double would round to 9007199254740992. The check below therefore
  // searches the raw message text and not a number that JavaScript has parsed.
  reply.responsePlayerCountdownRemaining = 9007199254740993;  // beyond a double's integers
  const model::ResponsePacket responsePacket(reply);

  Json input = Json::object();
  input["requestPacket"] = *requestPacket.ToData();
  // The prefix must equal the session text given to the request packet, as the signature is
  // checked with it.
  input["prefix"] = "sock-42";
  input["responsePacket"] = *responsePacket.ToData();
  std::string output;
  const bool ok = RunWireCheck(input.dump(), output);
  ASSERT_TRUE(ok) << output;
  const Json report = Json::parse(output);

  // What Node found in our request packet.
  const auto& seen = report["request"];
  // JSON arrays compare by position, so the order of the packet's keys is checked as well as their
  // names.
  EXPECT_EQ(seen["packetKeys"], Json::parse(R"(["requestID","requestMessageData","requestSignature",)"
                                            R"("requestSessionID","requestAuthData"])"));
  EXPECT_EQ(seen["requestID"], *request.requestID);
  EXPECT_TRUE(seen["signatureValid"].get<bool>());
  // Together with the line above, this proves that the prefix really enters the signature: it is
  // valid with it and invalid without it.
  EXPECT_FALSE(seen["signatureWithoutPrefixValid"].get<bool>());
  EXPECT_EQ(seen["messageFirstKey"], "_class");
  EXPECT_EQ(seen["message"]["_class"], "com.orvek.tabby.game.model.request.RequestMatchAction");
  EXPECT_EQ(seen["message"]["requestMatchID"], "match-\xc3\xa9");
  EXPECT_EQ(seen["message"]["requestPromptID"], "prompt \"9\"");
  EXPECT_EQ(seen["message"]["requestMoveIndex"], 3);
  EXPECT_EQ(seen["message"]["requestScheduledTime"]["$date"], "2024-03-09T09:02:05.070+0800");
  // The exact text is compared here, which catches differences in key order or number format that
  // the parsed fields above would hide.
  EXPECT_EQ(seen["messageText"], model::JsonUtil::ToJson(request));

  const auto& answered = report["response"];
  EXPECT_EQ(answered["messageFirstKey"], "_class");
  EXPECT_NE(answered["messageText"].get<std::string>().find("\"responsePlayerCountdownRemaining\":9007199254740993"),
            std::string::npos);

  // What Node built, decoded by us.
  const auto& produced = report["produced"];
  const auto nodeReplyPacket = model::ResponsePacket::FromData(produced["responsePacket"].get<std::string>());
  ASSERT_TRUE(nodeReplyPacket);
  // The cast gives null if the decoded message is of another class, so the assertion below also
  // checks that _class chose the right type.
  const auto nodeReply = std::dynamic_pointer_cast<model::ResponseMatchAction>(nodeReplyPacket->GetMessage());
  ASSERT_TRUE(nodeReply);
  EXPECT_TRUE(nodeReply->IsResponseSuccess());
  EXPECT_EQ(nodeReply->requestID, request.requestID);
  EXPECT_EQ(nodeReply->responseSequence, 12);
  EXPECT_EQ(nodeReply->responseActionPlayerSeat, 1);
  EXPECT_EQ(nodeReply->responsePlayerCountdownRemaining, 299500);
  ASSERT_TRUE(nodeReply->responseMove);
  EXPECT_EQ(nodeReply->responseMove->to, (model::Piece::PiecePosition{4, 3}));
  EXPECT_FALSE(nodeReply->responseMove->threateningPositions);  // absent key: null, no default
  EXPECT_EQ(nodeReply->responseServerTime, Utc("2024-05-01T10:00:00.250Z"));
  EXPECT_EQ(nodeReply->responseMatchActionsCount, 0);

  const auto nodeRequestPacket = model::RequestPacket::FromData(produced["requestPacket"].get<std::string>());
  ASSERT_TRUE(nodeRequestPacket);
  EXPECT_TRUE(nodeRequestPacket->IsSignatureValid(Text("sock-42")));
  // One changed digit in the session text must be enough to make the signature invalid.
  EXPECT_FALSE(nodeRequestPacket->IsSignatureValid(Text("sock-43")));
  const auto nodeRequest = std::dynamic_pointer_cast<model::RequestMatchAction>(nodeRequestPacket->GetMessage());
  ASSERT_TRUE(nodeRequest);
  EXPECT_EQ(nodeRequest->requestActionAction, "RESIGN");
  EXPECT_EQ(nodeRequest->requestMoveIndex, -1);
  EXPECT_FALSE(nodeRequest->requestPromotion);
  EXPECT_EQ(nodeRequest->requestScheduledTime, Utc("2024-01-02T03:04:05.006Z"));

  // This compares the compressed texts themselves and not their decoded content, so our compressor
  // must produce the same bytes as Node's.
  EXPECT_EQ(produced["nullText"], *model::CodecUtil::CompressAsString(std::string_view("null")));
}

TEST(WireCheck, NodeRefusesAStreamWithoutTheZlibHeader) {
  ASSERT_EQ(std::system("command -v node >/dev/null 2>&1"), 0);
  // A gzip stream of a valid packet: a codec mixing the two would pass a self round trip.
  Json input = Json::object();
  input["requestPacket"] = "\"H4sIAAAAAAAAA6tWKkktLlGyUlAqS8wpTVWqBQBPKfaIFwAAAA==\"";
  input["prefix"] = "";
  // The response goes through our own codec, which leaves the request as the one stream in the
  // wrong format.
  input["responsePacket"] = *model::CodecUtil::CompressAsString(std::string_view("{}"));
  std::string output;
  EXPECT_FALSE(RunWireCheck(input.dump(), output));
  // A missing script would fail the run too, so the output must also name the zlib header bytes
  // that were expected.
  EXPECT_NE(output.find("78 9C"), std::string::npos) << output;
}

}  // namespace
}  // namespace net
