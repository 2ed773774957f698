// The lesson reward against the stand-in game server on loopback: the menu as it
// ships, logged in as a new guest, asks for the reward once the en-passant lesson was
// opened and gets the crimson board and the Siamese pieces; asked again, it sends
// nothing, and the server itself refuses a second exchange.
#include <gmock/gmock.h>

#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LobbyFixture.h"
#include "ServerProcess.h"
#include "lobby/LobbyHooks.h"
#include "lobby/tutorial/TutorialMainPage.h"
#include "net/GameSocketIOClient.h"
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

class TutorialEndToEndTest : public LobbyFixture {
 protected:
  void SetUp() override {
    std::string folder = (std::filesystem::temp_directory_path() / "tutorial-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    serverFolder_ = folder;
    server_ = std::make_unique<e2e::ServerProcess>(serverFolder_ / "server", 0, "--quiet");
    ASSERT_EQ(server_->StartError(), "");
    LobbyFixture::SetUp();
    net::NetworkController::SetDeployment({false, "", server_->Url()});
    platform::SocketIOOptions options;
    options.connectTimeout = 2000ms;
    options.reconnectionDelay = 50ms;
    options.reconnectionDelayMax = 300ms;
    net::NetworkController::SetSocketFactory(net::GameSocketIOClient::Factory(options));
    net::NetworkController::SetHooks(net::NetworkHooks::Of(hooks_));
    runtime_->CreateGameObject("NetworkController").AddComponent<net::NetworkController>();
    device_->keyValueStore().SetString(TutorialMainPage::kEnPassantFlag, "unlocked");
    LoadMenu();
    ASSERT_TRUE(Wait([] {
      const net::NetworkController* c = net::NetworkController::Instance();
      return c != nullptr && c->IsConnectedAndAuthorized() && net::GameClientModel::Instance()->player();
    })) << "no login";
  }
  void TearDown() override {
    LobbyFixture::TearDown();
    net::NetworkController::SetHooks({});
    net::NetworkController::SetSocketFactory(nullptr);
    net::NetworkController::SetDeployment({});
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(serverFolder_, ignored);
  }

  // Frames on the real clock until `done`, for at most 15 s.
  bool Wait(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (!done() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(5ms);
      Frames(1);
    }
    return done();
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
  std::filesystem::path serverFolder_;
  std::unique_ptr<e2e::ServerProcess> server_;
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
