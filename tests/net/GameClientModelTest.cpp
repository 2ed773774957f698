#include "net/GameClientModel.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/LocalDeviceInfo.h"
#include "platform/device/SqliteKeyValueStore.h"

namespace net {
namespace {

// A reply of no particular kind, to fill the queue with.
class TestReply : public model::ResponseMessage {
 public:
  TestReply() = default;
  explicit TestReply(std::string id) { responseID = std::move(id); }
  MODEL_RECORD(TestReply, model::ResponseMessage, "test.TestReply")
};

class GameClientModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_.registry().Register<GameClientModel>("GameClientModel");
    runtime_.AddSceneSource("AllScreens", R"({"objects": [
      {"name": "GameClientModel", "components": [{"type": "GameClientModel"}]},
      {"name": "Screen"}
    ]})");
  }

  GameClientModel& LoadModel() {
    EXPECT_TRUE(runtime_.LoadScene("AllScreens"));
    runtime_.Step(0.016f);
    EXPECT_NE(GameClientModel::Instance(), nullptr);
    return *GameClientModel::Instance();
  }

  platform::Runtime runtime_;
};

TEST_F(GameClientModelTest, OneModelSurvivesSceneLoads) {
  GameClientModel& first = LoadModel();
  ASSERT_TRUE(runtime_.LoadScene("AllScreens"));
  runtime_.Step(0.016f);
  runtime_.Step(0.016f);  // the newcomer's destruction lands at the end of a frame
  EXPECT_EQ(GameClientModel::Instance(), &first);
  EXPECT_EQ(runtime_.FindObjectsOfType<GameClientModel>().size(), 1u);
  ASSERT_NE(runtime_.Find("Screen"), nullptr);
}

TEST_F(GameClientModelTest, PlayerListenersAreKeptInOrderWithRepeats) {
  GameClientModel& model = LoadModel();
  platform::GameObject* screen = runtime_.Find("Screen");
  platform::GameObject& other = runtime_.CreateGameObject("Other");
  model.AddPlayerListener(nullptr);
  EXPECT_EQ(model.PlayerListenerCount(), 0u);
  model.AddPlayerListener(screen);
  model.AddPlayerListener(&other);
  model.AddPlayerListener(screen);
  EXPECT_EQ(model.PlayerListenerCount(), 3u);
  model.RemovePlayerListener(screen);
  model.RemovePlayerListener(nullptr);
  EXPECT_EQ(model.PlayerListenerCount(), 2u);
  model.RemovePlayerListener(screen);
  model.RemovePlayerListener(screen);  // no entry left: nothing happens
  EXPECT_EQ(model.PlayerListenerCount(), 1u);
}

TEST_F(GameClientModelTest, MatchRepliesLeaveTheQueueOldestFirst) {
  GameClientModel& model = LoadModel();
  EXPECT_EQ(model.GetAndRemoveFirstResponseMatchAction(), nullptr);
  model.AddResponseMatchActionToQueue(std::make_shared<TestReply>("action"));
  model.AddResponseMatchEndToQueue(std::make_shared<TestReply>("end"));
  model.AddResponseBotMatchEndToQueue(std::make_shared<TestReply>("bot-end"));
  EXPECT_EQ(model.GetResponseMatchActionsCount(), 3);
  for (const char* id : {"action", "end", "bot-end"}) {
    auto reply = model.GetAndRemoveFirstResponseMatchAction();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->responseID, id);
  }
  EXPECT_EQ(model.GetResponseMatchActionsCount(), 0);
  EXPECT_EQ(model.GetAndRemoveFirstResponseMatchAction(), nullptr);
}

TEST_F(GameClientModelTest, LoginKeysNeedDeviceStorage) {
  GameClientModel& model = LoadModel();
  platform::DeviceServices::SetCurrent(nullptr);
  platform::LogCapture log;
  model.SaveLoginData("guest", "id", "token", "login");
  EXPECT_EQ(model.GetUserTokenByVendor("guest", "login"), "");
  EXPECT_EQ(model.GetPrefKeyByVendor("token", "guest", "login"), "");
  EXPECT_TRUE(log.ContainsSubstring("no device storage"));
}

TEST_F(GameClientModelTest, LoginKeysGoToTheDeviceStorage) {
  std::string pattern = (std::filesystem::temp_directory_path() / "client-model-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  std::filesystem::path folder = pattern;
  {
    auto credentials = platform::FileCredentialStore::Open(folder / "credentials");
    ASSERT_TRUE(credentials);
    auto info = platform::LocalDeviceInfo::Create(*credentials, "1");
    ASSERT_TRUE(info);
    platform::DeviceServices device(platform::SqliteKeyValueStore::OpenInMemory(), std::move(credentials),
                                    std::move(info));
    platform::DeviceServices::SetCurrent(&device);
    GameClientModel& model = LoadModel();

    EXPECT_EQ(model.GetCurrentVendor(), "");
    device.keyValueStore().SetString(GameClientModel::LoginVendorKey, "fb");
    EXPECT_EQ(model.GetTokenPrefKeyByVendor("", "login"), "player.login.fb.token");
    EXPECT_EQ(model.GetUserIdPrefKeyByVendor("guest", "binding"), "player.binding.userid");
    model.SaveLoginData("", "10001", "fb-token", "login");
    EXPECT_EQ(model.GetUserIdByVendor("fb", "login"), "10001");
    EXPECT_EQ(model.GetUserTokenByVendor("", "login"), "fb-token");
    EXPECT_EQ(device.credentialStore().Get("player.login.fb.token"), "fb-token");
    EXPECT_FALSE(device.keyValueStore().HasKey("player.login.fb.token"));
    platform::DeviceServices::SetCurrent(nullptr);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace net
