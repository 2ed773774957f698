// The lesson reward against the stand-in game server on loopback: the menu as it
// ships, logged in as a new guest, asks for the reward once the en-passant lesson was
// opened and gets the crimson board and the Siamese pieces; asked again, it sends
// nothing, and the server itself refuses a second exchange.
#include <gmock/gmock.h>

#include <chrono>
#include <memory>

#include "ServerLobbyFixture.h"
#include "lobby/LobbyHooks.h"
#include "lobby/tutorial/TutorialMainPage.h"
#include "net/NetworkController.h"
#include "net/StoreReplyHooks.h"

namespace lobby::testing {
namespace {

using namespace std::chrono_literals;

// The lobby's hooks, and the refusals of exchanges kept.
class RewardHooks : public LobbyHooks, public net::StoreReplyHooks {
 public:
  void PurchaseFailed(const std::string& status) override { failures.push_back(status); }
  std::vector<std::string> failures;
};

class TutorialEndToEndTest : public ServerLobbyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServerLobbyFixture::SetUp());
    OpenDevice(net::NetworkHooks::Of(hooks_));
    device_->keyValueStore().SetString(TutorialMainPage::kEnPassantFlag, "unlocked");
    LogInOnTheMenu();
  }
  bool HasReward() {
    const model::Ref<model::Player> player = model().player();
    return player && player->PlayerHasBoardSkin("crimson") && player->PlayerHasPieceSkin("Siamese");
  }
  void PressReward() {
    Click("TutorialMainPage", "Reward");
    Frames(10);
    EXPECT_EQ(CurrentName(), "TutorialRewardPage");
    Click("TutorialRewardPage", "Btn Back");
    Frames(10);
    EXPECT_EQ(CurrentName(), "TutorialMainPage");
  }

  std::shared_ptr<RewardHooks> hooks_ = std::make_shared<RewardHooks>();
};

TEST_F(TutorialEndToEndTest, TheRewardArrivesOnceAndIsNotAskedForAgain) {
  ASSERT_FALSE(HasReward());
  Click("MainScreen", "LearnButton");
  Frames(10);
  ASSERT_EQ(CurrentName(), "TutorialMainPage");
  PressReward();
  ASSERT_TRUE(Wait([this] { return HasReward(); }));
  EXPECT_THAT(hooks_->failures, ::testing::IsEmpty());

  // Owning the items, the hub sends nothing: no refusal comes back, and the items stay.
  PressReward();
  const auto settle = std::chrono::steady_clock::now() + 500ms;
  Wait([&] { return std::chrono::steady_clock::now() > settle; });
  EXPECT_THAT(hooks_->failures, ::testing::IsEmpty());

  // The server holds it to once per player whatever the client asks.
  net::NetworkController::Instance()->_RequestExchangeCurrency(TutorialMainPage::kRewardExchange, std::nullopt);
  ASSERT_TRUE(Wait([this] { return !hooks_->failures.empty(); }));
  EXPECT_NE(hooks_->failures.front(), "SUCCESS");
  EXPECT_TRUE(HasReward());
}

}  // namespace
}  // namespace lobby::testing
