// Logs in and plays through requests with sentinel secrets, every debug line on, then
// searches every log line and the key-value store's file for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "NetworkControllerFixture.h"
#include "PeerProcess.h"
#include "model/codec/CodecUtil.h"
#include "model/request/RequestCheckLogin.h"
#include "model/request/RequestGetFriends.h"
#include "model/request/RequestSetName.h"
#include "net/GameSocketIOClient.h"
#include "platform/core/Log.h"

namespace net::testing {
namespace {

using namespace std::chrono_literals;

// Each value is a distinctive string, so a plain substring search can find it in a log line or in
// the raw store file without matching other text by chance.
constexpr const char* kDeviceId = "SENTINEL-DEVICE-7c41e0";
constexpr const char* kPassword = "SENTINEL-PASSWORD-93be";
constexpr const char* kPlayerSecret = "SENTINEL-PLAYER-SECRET-d2a9";
constexpr const char* kEmail = "sentinel-mail-5f1c@example.org";
constexpr const char* kFcmToken = "SENTINEL-FCM-TOKEN-0b77";
constexpr const char* kFbToken = "SENTINEL-FB-TOKEN-61aa";

class NetworkControllerSecretsTest : public ControllerFixture {
 protected:
  // Both fields are set in the constructor, so they are in place before the test body calls Start.
  // The file-backed store is what gives the test a file to read at the end.
  NetworkControllerSecretsTest() {
    deviceId_ = kDeviceId;
    fileStore_ = true;
  }
};

TEST_F(NetworkControllerSecretsTest, NoSecretReachesTheLogOrTheKeyValueStore) {
  testpeer::PeerProcess peer;
  ASSERT_EQ(peer.StartError(), "");
  // The secrets are planted in the peer before the controller starts, so the first login already
  // meets them.
  ASSERT_FALSE(peer.Command({{"cmd", "gamePlayerExtra"},
                             {"fields",
                              {{"playerSecret", kPlayerSecret},
                               {"playerEmailAddress", kEmail},
                               {"playerFCMToken", kFcmToken}}}})
                   .is_null());
  ASSERT_FALSE(peer.Command({{"cmd", "gameAccount"}, {"username", "whiskers"}, {"password", kPassword}}).is_null());
  // The capture opens before Start, so lines from start-up, connection and the first login are
  // searched too.
  platform::LogCapture log(false, platform::LogLevel::Debug);
  hooks_->mainScreen = true;
  hooks_->loginOnStatus = true;
  NetworkController::SetClock(nullptr);
  NetworkController& controller =
      Start(GameSocketIOClient::Factory(), {false, "", peer.Url()});
  controller.ShowNetworkControllerDebugLog = true;
  ASSERT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized(); }));

  // A user-name login, a binding with an e-mail address, a social token, and a few
  // requests and replies on top.
  const auto logins = [&] {
    std::size_t n = 0;
    // The comparison adds 0 or 1, and an entry without an "event" key reads as "" and counts as no
    // login.
    for (const auto& e : peer.Events()) n += e.value("event", "") == "login";
    return n;
  };
  controller._RequestLogin("username", "whiskers", kPassword, "Linux", kDeviceId);
  // The login that authorised the connection above is the first, so this one makes two.
  ASSERT_TRUE(RunUntil([&] { return logins() == 2; }));
  controller._RequestBindLogin("whiskers", "username", false, "fb", "fb-user", kFbToken, kEmail);
  controller._RequestCheckLogin(std::string("guest"), "", kDeviceId);
  controller._RequestGetFriends();
  controller._RequestSetName("Mittens");
  controller._RequestGamePlayerGameData();
  // The condition is never true, so this simply runs frames for a full second, giving the replies
  // time to arrive and be logged.
  RunUntil([] { return false; }, 1000ms);
  model().SaveLoginData("fb", "fb-user", kFbToken, "binding");

  // Force a reconnection as well: its re-login goes through the same lines.
  ASSERT_FALSE(peer.Command({{"cmd", "kill"}}).is_null());
  // Two logins came before the cut, so a third is the one made after it. The peer's count and the
  // client's own state are both awaited, because the peer sees a login before the client has its
  // reply.
  RunUntil([&] { return logins() >= 3 && controller.IsConnectedAndAuthorized(); });

  ASSERT_TRUE(device_->keyValueStore().Save());
  std::string stored;
  // SQLite's write-ahead mode can hold recent writes in the "-wal" file, so both files are
  // searched. If that file does not exist, its stream yields nothing and appends nothing.
  for (const auto& file : {keyValueFile(), std::filesystem::path(keyValueFile().string() + "-wal")}) {
    std::ifstream in(file, std::ios::binary);
    stored.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(stored.empty());
  // The searches below pass when text is absent, so they prove something only if a key known to be
  // stored can be found first.
  ASSERT_NE(stored.find("player.login.vendor"), std::string::npos) << "the store file was read";

  // Each request sent is told once (the debug line), a check-login never.
  const auto requestLines = [&](const std::string& requestClass) {
    const auto texts = log.Texts();
    return std::count(texts.begin(), texts.end(), "Request - " + requestClass);
  };
  EXPECT_EQ(requestLines(std::string(model::RequestGetFriends::kTypeName)), 1);
  EXPECT_EQ(requestLines(std::string(model::RequestSetName::kTypeName)), 1);
  EXPECT_EQ(requestLines(std::string(model::RequestCheckLogin::kTypeName)), 0);

  // SHA-1 forms are listed beside the device id and the password because logins send those hashed;
  // the social token is sent as it is.
  const std::vector<std::string> secrets = {kDeviceId,       model::CodecUtil::Sha1(kDeviceId),
                                            kPassword,       model::CodecUtil::Sha1(kPassword),
                                            kPlayerSecret,   kEmail,
                                            kFcmToken,       kFbToken};
  const auto lines = log.Texts();
  // An empty or nearly empty capture would pass every search below, so a minimum number of lines
  // is required.
  ASSERT_GT(lines.size(), 20u);
  for (const auto& secret : secrets) {
    SCOPED_TRACE(secret);
    for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(stored.find(secret), std::string::npos);
  }
}

}  // namespace
}  // namespace net::testing
