/*
 * Runs an HttpNetworkController inside a platform Runtime and judges it from outside, by the
 * requests that reach the HTTP peer and the lines that land in the captured log. Tests that need a
 * harness get one from StartHarness, and those that wait for traffic step the runtime through
 * RunSequence before checking results. The log checks work both ways: handler lines must appear,
 * while login data must stay out.
 */
#include "net/HttpNetworkController.h"

#include <gtest/gtest.h>

#include <string>

#include "HttpTestSupport.h"
#include "model/codec/CodecUtil.h"
#include "platform/core/Log.h"

namespace net {
namespace {

using test::StepUntil;

class HttpNetworkControllerTest : public ::testing::Test {
 protected:
  // connectUrl is filled in only after AddComponent returns, so the component cannot see it while
  // being added. Callers step the runtime afterwards, when the address is in place.
  HttpNetworkController& StartHarness(const std::string& url) {
    platform::GameObject& object = runtime_.CreateGameObject("HttpNetworkController");
    HttpNetworkController& harness = object.AddComponent<HttpNetworkController>();
    harness.connectUrl = url;
    return harness;
  }

  // Until the harness has sent its first request and has nothing left running.
  bool RunSequence(HttpNetworkController& harness) {
    // A null client counts as not finished, so the condition can be tested before the harness has
    // made one. Ten seconds replaces StepUntil's default of five.
    return StepUntil(
        runtime_, [&] { return harness.httpClient() != nullptr && harness.httpClient()->InFlight() == 0; },
        std::chrono::seconds(10));
  }

  // Declared before runtime_, so it is built first and destroyed last: the capture is still alive
  // while the runtime and its components are torn down.
  platform::LogCapture log_;
  platform::Runtime runtime_;
};

TEST_F(HttpNetworkControllerTest, AsksForTheStatusThenLogsInAsANewGuest) {
  auto peer = test::StartHttpPeer();
  ASSERT_EQ(peer->StartError(), "");
  HttpNetworkController& harness = StartHarness(test::HttpUrl(*peer));
  ASSERT_TRUE(RunSequence(harness)) << "the harness did not finish its sequence";
  EXPECT_EQ(HttpNetworkController::Instance(), &harness);

  // An event object without a path yields the default empty string instead of throwing, so other
  // kinds of event are passed over.
  auto status = peer->WaitEvent([](const nlohmann::json& e) { return e.value("path", "") == "/requestServerStatus"; });
  auto login = peer->WaitEvent([](const nlohmann::json& e) { return e.value("path", "") == "/requestLogin"; });
  ASSERT_FALSE(status.is_null());
  ASSERT_FALSE(login.is_null());
  EXPECT_EQ(status["signatureValid"], true);
  EXPECT_EQ(login["signatureValid"], true);
  EXPECT_EQ(login["class"], "com.orvek.game.model.request.RequestLogin");

  EXPECT_TRUE(log_.Contains(
      "TestActionHandler - responseMessage._class: com.orvek.game.model.response.ResponseServerStatus"));
  EXPECT_TRUE(log_.ContainsSubstring("HttpNetworkController - ResponseServerStatus: {"));
  EXPECT_TRUE(log_.Contains("TestActionHandler - responseMessage._class: com.orvek.game.model.response.ResponseLogin"));
  EXPECT_TRUE(log_.Contains("HttpNetworkController - _ResponseLogin"));
  EXPECT_TRUE(log_.ContainsSubstring("HttpNetworkController - Server Config: {"));
  EXPECT_TRUE(log_.ContainsSubstring("HttpNetworkController - Player: {"));
  EXPECT_TRUE(log_.ContainsSubstring("player-"));
  // The peer's player carries a secret, an e-mail address and a token: none is logged.
  EXPECT_FALSE(log_.ContainsSubstring("peer-secret-"));
  EXPECT_FALSE(log_.ContainsSubstring("guest@mail.invalid"));
  EXPECT_FALSE(log_.ContainsSubstring("peer-fcm-token"));
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0u);
}

TEST_F(HttpNetworkControllerTest, ReportsAnUnreachableServerThroughTheTestErrorHandler) {
  test::RefusingPort refusing;
  // Port 0 means the constructor could not bind. The object must also outlive RunSequence, because
  // its socket is what keeps the port reserved.
  ASSERT_NE(refusing.port(), 0);
  HttpNetworkController& harness = StartHarness("http://127.0.0.1:" + std::to_string(refusing.port()));
  ASSERT_TRUE(RunSequence(harness));
  EXPECT_TRUE(log_.Contains("TestErrorHandler - errMessage: ERR_NETWORK_ERROR"));
  EXPECT_FALSE(log_.ContainsSubstring("_ResponseLogin"));
}

TEST_F(HttpNetworkControllerTest, LoggedRequestsLeaveTheLoginOut) {
  HttpNetworkController& harness = StartHarness("http://127.0.0.1:1");
  const std::string guest = "8.123457E+09";
  auto login = std::make_shared<model::RequestLogin>("GUEST", guest, model::CodecUtil::Sha1(guest), "Linux", guest,
                                                     "Unknown", std::nullopt);
  // The handlers are called directly and the runtime is never stepped, so no server has to answer
  // at this address.
  harness.OnRequestLogin(login);
  harness.OnRequestMessage(login);
  EXPECT_TRUE(log_.ContainsSubstring("HttpNetworkController - OnRequestLogin: {"));
  EXPECT_TRUE(log_.ContainsSubstring("HttpNetworkController - OnRequestMessage: {"));
  EXPECT_TRUE(log_.ContainsSubstring("\"requestLoginPlatform\":\"GUEST\""));
  EXPECT_FALSE(log_.ContainsSubstring(model::CodecUtil::Sha1(guest)));
  for (const std::string& line : log_.Texts()) {
    // rfind with position 0 can match only at the start, which makes it a prefix test. The hash
    // above must be missing from the whole log, but the raw id is checked on OnRequestLogin lines
    // only.
    if (line.rfind("HttpNetworkController - OnRequestLogin: ", 0) == 0) {
      EXPECT_EQ(line.find(guest), std::string::npos) << "a guest's user id is its login: " << line;
    }
  }
}

TEST_F(HttpNetworkControllerTest, GuestIdsAreWrittenWithSevenSignificantDigits) {
  // The nearest float to 3.4712345e10 is 34712346624, so rounding to seven digits gives 3.471235
  // and not 3.471234. 1e7 shows the exponent form with no trailing zeros and a two-digit exponent,
  // while 1234.5 and 0 stay plain.
  const std::pair<float, const char*> cases[] = {
      {3.4712345e10f, "3.471235E+10"},
      {1e7f, "1E+07"},
      {1234.5f, "1234.5"},
      {0.0f, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(HttpNetworkController::GuestIdText(value), text) << text;
}

TEST_F(HttpNetworkControllerTest, ASecondHarnessGivesWayToTheFirst) {
  HttpNetworkController& first = StartHarness("http://127.0.0.1:1");
  HttpNetworkController& second = StartHarness("http://127.0.0.1:1");
  runtime_.Step(0.005f);
  runtime_.Step(0.005f);
  EXPECT_EQ(HttpNetworkController::Instance(), &first);
  // Only `first` is still found after the two steps, so `second` must not be used as a live
  // component from here on.
  EXPECT_EQ(runtime_.FindObjectsOfType<HttpNetworkController>().size(), 1u);
  (void)second;
}

}  // namespace
}  // namespace net
