/*
 * Checks the options component, which keeps its values in static fields and survives scene loads.
 * The fixture loads a scene with the options and the client model; a player update on the model
 * then has to reach the options' static player. Loading the scene a second time must leave one
 * instance and one listener. The last test feeds results of the analytics check in by hand.
 */
#include "net/OuterGameOptions.h"

#include <gtest/gtest.h>

#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace net {
namespace {

class OuterGameOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The field is static and would carry a player over from an earlier test, which would break
    // the check for null in Defaults.
    OuterGameOptions::Player.reset();
    // The model is created first.
    runtime_.registry().Register<GameClientModel>("GameClientModel").ExecutionOrder(-100);
    runtime_.registry().Register<OuterGameOptions>("OuterGameOptions");
    // The options stand before the model here on purpose: only the execution order of -100 puts
    // the model first.
    runtime_.AddSceneSource("AllScreens", R"({"objects": [
      {"name": "OuterGameOptions", "components": [{"type": "OuterGameOptions"}]},
      {"name": "GameClientModel", "components": [{"type": "GameClientModel"}]}
    ]})");
  }
  void Load() {
    ASSERT_TRUE(runtime_.LoadScene("AllScreens"));
    runtime_.Step(0.016f);
    runtime_.Step(0.016f);
  }

  platform::Runtime runtime_;
};

TEST_F(OuterGameOptionsTest, Defaults) {
  EXPECT_EQ(OuterGameOptions::PlayerUserName, "USERNAME123");
  EXPECT_FALSE(OuterGameOptions::VersusAI);
  EXPECT_EQ(OuterGameOptions::DifficultyLevel, "EASY");
  EXPECT_EQ(OuterGameOptions::SelectedSkinName, "Persian");
  EXPECT_EQ(OuterGameOptions::SelectedBoardName, "Forest");
  EXPECT_EQ(OuterGameOptions::ScreenToReturnToFromInnerGame, "");
  EXPECT_TRUE(OuterGameOptions::ShowPossibleMoves);
  EXPECT_EQ(OuterGameOptions::Player, nullptr);
}

TEST_F(OuterGameOptionsTest, KeepsTheLastPlayerAcrossSceneLoads) {
  Load();
  ASSERT_NE(OuterGameOptions::Instance(), nullptr);
  EXPECT_EQ(OuterGameOptions::Instance()->analyticsDependencyStatus(), OuterGameOptions::kAnalyticsNotAvailable);
  platform::LogCapture log;
  auto first = std::make_shared<model::Player>();
  // The model tells its listeners within this call, so the new player can be checked without
  // another step.
  GameClientModel::Instance()->UpdatePlayer(first);
  EXPECT_EQ(OuterGameOptions::Player, first);
  EXPECT_TRUE(log.Contains("PlayerUpdated"));

  // The scene comes back with its own copies; the kept ones stay and are told once.
  OuterGameOptions* kept = OuterGameOptions::Instance();
  Load();
  EXPECT_EQ(OuterGameOptions::Instance(), kept);
  EXPECT_EQ(runtime_.FindObjectsOfType<OuterGameOptions>().size(), 1u);
  // A copy from the second load that stayed registered would make this 2, and each update would be
  // logged twice.
  EXPECT_EQ(GameClientModel::Instance()->PlayerListenerCount(), 1u);
  log.Clear();
  auto second = std::make_shared<model::Player>();
  GameClientModel::Instance()->UpdatePlayer(second);
  EXPECT_EQ(OuterGameOptions::Player, second);
  EXPECT_EQ(log.Texts().size(), 1u);
}

TEST_F(OuterGameOptionsTest, AnalyticsCheckResult) {
  Load();
  OuterGameOptions& options = *OuterGameOptions::Instance();
  platform::LogCapture log;
  options.OnAnalyticsDependencyCheck("Available");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  // Any result but "Available" is kept as the status and logged as one error that names it.
  options.OnAnalyticsDependencyCheck("UnavailableMissing");
  EXPECT_EQ(options.analyticsDependencyStatus(), "UnavailableMissing");
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("UnavailableMissing"));
}

}  // namespace
}  // namespace net
