#pragma once
// The menu scene "AllScreens" as the game ships it, loaded on a runtime with device
// storage in memory, the client model kept across loads, the stand-in analytics
// recording, and a match scene to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Player.h"
#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/services/StandInAnalytics.h"
#include "platform/ui/Button.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby::testing {

class LobbyFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The session options back to the run's defaults (they are statics).
  static void ResetChoices();
  // Loads "AllScreens" and runs the frames of its start-up.
  void LoadMenu();
  void Frames(int count = 1, float dt = 0.05f);
  // Frames on the real clock (content loads on a worker) until `done`, for at most 5 s.
  bool RunUntil(const std::function<bool()>& done);
  // Clicks the button at `path` under the screen or panel object `owner`.
  void Click(const std::string& owner, const std::string& path);
  std::vector<std::string> StackNames() const;
  std::string CurrentName() const;
  std::string LabelText(const std::string& path) const;
  // A player known to the client model and the session options.
  model::Ref<model::Player> GivePlayer(const std::string& id, const std::string& name);

  net::GameClientModel& model() { return *net::GameClientModel::Instance(); }

  std::string deviceId_ = "lobby-device-id";
  std::filesystem::path folder_;
  std::unique_ptr<platform::DeviceServices> device_;
  platform::StandInAnalytics analytics_;
  platform::LogCapture log_;
  std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace lobby::testing
