// Purchases end to end: the game itself, headless, against the stand-in game server on
// loopback, with the sandbox store approving at once and the stand-in ad network
// playing a short video. A board bought with coins, a coin pack credited once, a game
// ended after the store charged and before the server heard of it, restarts of the
// game and of the server, rewarded ads watched to the end or closed early, and the
// coins of a match won online doubled on its result screen by a rewarded ad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "NewPlayerWelcome.h"
#include "OpponentProcess.h"
#include "ServerProcess.h"
#include "app/Game.h"
#include "app/ServerSettings.h"
#include "lobby/store/AdmobManager.h"
#include "lobby/store/PurchasePromptScreen.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/MatchSession.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/media/VideoDecoder.h"
#include "platform/services/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/platform/media/SteadyVideos.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace e2e {
namespace {

using Mode = platform::SandboxStore::Mode;

class PurchaseEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() / ("tabbychess-purchase-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_ / "server");
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    platform::VideoDecoder::Install(std::make_shared<platform::testing::SteadyVideos>(20));
    server_ = std::make_unique<ServerProcess>(home_ / "server", 0, "--quiet");
    ASSERT_EQ(server_->StartError(), "");
  }
  void TearDown() override {
    game_.reset();
    server_.reset();
    platform::VideoDecoder::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

  // A new run of the game, logged in with the keys the device kept, the offers in.
  void StartGame(Mode store = Mode::Approve) {
    game_.reset();
    app::Game::Options options;
    options.headless = true;
    options.scenes = std::filesystem::path(CHESS_SOURCE_CONTENT_DIR) / "scenes";
    app::ServerSettings server;
    server.serverOverride = server_->Url();
    options.server = server.ToDeployment();
    options.storeMode = store;
    game_ = app::Game::Start(options);
    ASSERT_NE(game_, nullptr);
    ASSERT_TRUE(RunUntil([] {
      const net::GameClientModel* model = net::GameClientModel::Instance();
      const net::NetworkController* network = net::NetworkController::Instance();
      return model != nullptr && model->player() && !model->playerExchanges().empty() && network != nullptr &&
             network->IsConnectedAndAuthorized();
    })) << "no login";
    ASSERT_TRUE(CloseNewPlayerWelcome([this](const std::string& path) { Click(path); return !HasFatalFailure(); },
                                      [this](const std::function<bool()>& done) { return RunUntil(done); }))
        << "the new player's calendar and promotion did not close";
  }
  void RestartServer() {
    const int port = server_->Port();
    server_->Stop(true);
    server_ = std::make_unique<ServerProcess>(home_ / "server", port, "--quiet");
    ASSERT_EQ(server_->StartError(), "");
  }
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      game_->Step(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game_->Step(0.05f);
  }
  static bool Showing(const std::string& screen) {
    const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
    return current != nullptr && current->gameObject().name() == screen;
  }
  void Click(const std::string& path) {
    platform::GameObject* object = game_->runtime().Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->onClick.Invoke();
  }
  std::string Label(const std::string& path) {
    platform::GameObject* object = game_->runtime().Find(path);
    const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
    return label != nullptr ? label->text() : "<no label at " + path + ">";
  }
  static std::int64_t Coins() { return net::GameClientModel::Instance()->player()->playerCoins; }
  std::string Result() { return Label("Canvas/PurchaseCompletedScreen/Container/MessageLabel"); }
  // The coin shop, opened from the coin bar.
  void OpenShop() {
    Click("Canvas/TopBar/AddButton");
    ASSERT_TRUE(RunUntil([] { return Showing("PurchaseCoinScreen"); }));
  }
  // The first coin pack (64 coins), bought through the store: the prompt and its yes.
  void BuyFirstPack() {
    OpenShop();
    Click("Canvas/PurchaseCoinScreen/ItemContainer/StoreItem 2");
    ASSERT_TRUE(RunUntil([] { return Showing("PurchasePromptScreen"); }));
    Click("Canvas/PurchasePromptScreen/Container/YesButton");
  }
  static std::size_t PendingOf() {
    auto* sandbox = dynamic_cast<platform::SandboxStore*>(platform::StoreService::Current());
    return sandbox != nullptr ? sandbox->PendingPurchases().size() : 0;
  }

  std::filesystem::path home_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<app::Game> game_;
};

TEST_F(PurchaseEndToEndTest, ABoardBoughtWithCoinsIsOwnedAtOnceAndPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  const std::int64_t start = Coins();
  auto owns = [](const std::string& set) {
    const auto& owned = net::GameClientModel::Instance()->player()->playerUnlockedPieceSkins;
    return owned && std::find(owned->begin(), owned->end(), set) != owned->end();
  };
  ASSERT_FALSE(owns("Siamese"));
  auto* prompt = toolkit::UIScreenManager::Get<lobby::PurchasePromptScreen>();
  ASSERT_NE(prompt, nullptr);
  prompt->SetupPurchaseItem("Siamese", "80", nullptr, "PIECE_SKIN_SIAMESE", false);
  toolkit::UIScreenManager::PushScreen(prompt);
  Frames(8);
  Click("Canvas/PurchasePromptScreen/Container/YesButton");
  ASSERT_TRUE(RunUntil([&] { return owns("Siamese"); })) << "not owned";
  EXPECT_EQ(Coins(), start - 80);

  // Too few coins for the next one: the server refuses and nothing is taken.
  prompt->SetupPurchaseItem("Crimson", "150", nullptr, "BOARD_SKIN_CRIMSON", false);
  toolkit::UIScreenManager::PushScreen(prompt);
  Frames(8);
  Click("Canvas/PurchasePromptScreen/Container/YesButton");
  Frames(40);
  EXPECT_EQ(Coins(), start - 80);

  // The server restarted: the purchase is still there.
  ASSERT_NO_FATAL_FAILURE(RestartServer());
  ASSERT_NO_FATAL_FAILURE(StartGame());
  EXPECT_TRUE(owns("Siamese"));
  EXPECT_EQ(Coins(), start - 80);
}

TEST_F(PurchaseEndToEndTest, ACoinPackIsCreditedOnceAndConfirmedOnlyAfterTheServersAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  const std::int64_t start = Coins();
  ASSERT_NO_FATAL_FAILURE(BuyFirstPack());
  dynamic_cast<platform::SandboxStore&>(*platform::StoreService::Current()).Flush();
  EXPECT_EQ(PendingOf(), 1u) << "pending while the server has not answered";
  ASSERT_TRUE(RunUntil([&] { return Showing("PurchaseCompletedScreen"); })) << "no result";
  EXPECT_EQ(Result(), "Successfully purchased 64 RaravUrozs!");
  EXPECT_EQ(Coins(), start + 64);
  EXPECT_EQ(PendingOf(), 0u) << "confirmed once credited";
  Frames(40);
  EXPECT_EQ(Coins(), start + 64);

  // A restart of the game and of the server: the coins stay, and are not counted again.
  ASSERT_NO_FATAL_FAILURE(RestartServer());
  ASSERT_NO_FATAL_FAILURE(StartGame());
  Frames(40);
  EXPECT_EQ(Coins(), start + 64);
}

TEST_F(PurchaseEndToEndTest, AGameEndedAfterTheStoreChargedForwardsThePurchaseOnceAtItsNextStart) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  const std::int64_t start = Coins();
  ASSERT_NO_FATAL_FAILURE(BuyFirstPack());
  // The store has charged and written the transaction; the game ends before it runs
  // another frame, so the server never hears of it.
  dynamic_cast<platform::SandboxStore&>(*platform::StoreService::Current()).Flush();
  ASSERT_EQ(PendingOf(), 1u);
  game_.reset();

  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(RunUntil([&] { return Coins() == start + 64 && PendingOf() == 0; }))
      << "the pending purchase was not credited and confirmed";
  Frames(40);
  EXPECT_EQ(Coins(), start + 64);
}

TEST_F(PurchaseEndToEndTest, AReceiptTheServerHadAlreadyCreditedIsConfirmedWithoutAFailure) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  const std::int64_t start = Coins();
  ASSERT_NO_FATAL_FAILURE(BuyFirstPack());
  dynamic_cast<platform::SandboxStore&>(*platform::StoreService::Current()).Flush();
  // The store file as it stood while the server credited it: as if the game had ended
  // between the server's credit and its answer.
  const auto ledger = home_ / "data" / "tabbychess" / "sandbox-store.json";
  const auto pending = home_ / "pending.json";
  std::filesystem::copy_file(ledger, pending);
  ASSERT_TRUE(RunUntil([&] { return Coins() == start + 64 && PendingOf() == 0; }));
  game_.reset();
  std::filesystem::copy_file(pending, ledger, std::filesystem::copy_options::overwrite_existing);

  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(RunUntil([&] { return PendingOf() == 0; })) << "the receipt sent again was not settled";
  Frames(40);
  EXPECT_EQ(Coins(), start + 64) << "counted once";
  EXPECT_FALSE(Showing("PurchaseCompletedScreen")) << "the server's refusal of a receipt sent again is no failure";
}

TEST_F(PurchaseEndToEndTest, ARewardedAdWatchedToItsEndGivesItsCoinsAndOneClosedEarlyNothing) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  const std::int64_t start = Coins();
  ASSERT_NO_FATAL_FAILURE(OpenShop());

  auto watch = [&] {
    // The stand-in network's first ad loads once the game's videos are in.
    ASSERT_TRUE(RunUntil([] { return lobby::AdmobManager::instance()->RewardedAdLoaded(); })) << "no ad loaded";
    Click("Canvas/PurchaseCoinScreen/ItemContainer/StoreItem 1");
    ASSERT_TRUE(RunUntil([] { return Showing("PurchasePromptScreen"); }));
    Click("Canvas/PurchasePromptScreen/Container/YesButton");
    ASSERT_TRUE(RunUntil([&] { return game_->runtime().Find("StandInAd/Close") != nullptr; })) << "no ad";
  };
  // Closed after half a second: no reward, no request.
  ASSERT_NO_FATAL_FAILURE(watch());
  Frames(10);
  Click("StandInAd/Close");
  Frames(40);
  EXPECT_EQ(Coins(), start);
  EXPECT_FALSE(Showing("PurchaseCompletedScreen"));

  // Watched to its end.
  ASSERT_TRUE(RunUntil([] { return Showing("PurchaseCoinScreen"); }));
  ASSERT_NO_FATAL_FAILURE(watch());
  ASSERT_TRUE(RunUntil([&] { return Label("StandInAd/Caption/Text").find("reward earned") != std::string::npos; }));
  Click("StandInAd/Close");
  ASSERT_TRUE(RunUntil([&] { return Showing("PurchaseCompletedScreen"); })) << "no reward";
  EXPECT_EQ(Result(), "Successfully purchased 20 RaravUrozs!");
  EXPECT_EQ(Coins(), start + 20);
}

// A match against a player through the server, won by a mate played on the board;
// then the result screen's button plays a rewarded ad, and the server doubles the
// match's coins once.
TEST_F(PurchaseEndToEndTest, TheCoinsOfAMatchWonOnlineAreDoubledOnceByARewardedAdOnTheResultScreen) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  const std::int64_t start = Coins();
  Click("Canvas/BottomBar/BottomBarMenu/PlayButton");
  ASSERT_TRUE(RunUntil([] { return Showing("ModeSelectionScreen"); }));
  Click("Canvas/ModeSelectionScreen/VERSUS BUTTON");
  ASSERT_TRUE(RunUntil([] { return Showing("AIPlayerScreen"); }));
  Click("Canvas/AIPlayerScreen/Btn Start Game");
  ASSERT_TRUE(RunUntil([&] { return game_->runtime().GetSceneByName("InnerGame") != nullptr; })) << "no match scene";
  // The opponent sits down as black and walks into the mate.
  OpponentProcess opponent(server_->Url(), "purchase-e2e-opponent", "join-black f7f6 g7g5 result:LOSER",
                           home_ / "opponent.id", CHESS_E2E_OPPONENT);
  ASSERT_TRUE(opponent.Started());

  auto model = [] { return net::GameClientModel::Instance(); };
  auto played = [&] {
    const auto& match = model()->match();
    return match && match->matchActions ? match->matchActions->size() : 0u;
  };
  auto myTurn = [&] {
    const auto& match = model()->match();
    const match::ChessMatch* chess = match::ChessMatch::Instance();
    const match::MatchSession* session = match::MatchSession::Live();
    return match && !match->matchEndDate && match->matchActionPrompt && chess != nullptr &&
           !chess->ChessPieceList.empty() && !chess->HasAnimatingPiece() && session != nullptr && session->Idle() &&
           match->matchActionPrompt->promptPlayerSeat == model()->GetMyServerSeat() &&
           chess->CurrentTurnPlayer == chess->MyPlayerIdentity;
  };
  auto move = [&](const char* from, const char* to) {
    ASSERT_TRUE(RunUntil([&] { return myTurn(); }, std::chrono::seconds(40))) << "no turn for " << from << to;
    const std::size_t before = played();
    match::ChessBoard::Instance()->OnTileClicked({from[0] - 'a', from[1] - '1'});
    Frames(1);
    match::ChessBoard::Instance()->OnTileClicked({to[0] - 'a', to[1] - '1'});
    ASSERT_TRUE(RunUntil([&] { return played() > before; })) << from << to << " was not played";
  };
  ASSERT_NO_FATAL_FAILURE(move("e2", "e4"));
  ASSERT_TRUE(match::ChessMatch::Instance()->MyPlayerIdentity) << "the player sits as white";
  ASSERT_NO_FATAL_FAILURE(move("d2", "d4"));
  ASSERT_NO_FATAL_FAILURE(move("d1", "h5"));
  auto shown = [&](const std::string& path) {
    const platform::GameObject* object = game_->runtime().Find(path);
    return object != nullptr && object->activeInHierarchy();
  };
  ASSERT_TRUE(RunUntil([&] { return shown("ScreensCanvas/GameEndScreen/Victory Screen Container"); }))
      << "no victory shown";
  ASSERT_TRUE(RunUntil([&] { return Coins() == start + 20; })) << "the winner's coins";
  EXPECT_TRUE(RunUntil([&] { return opponent.Finished(); }, std::chrono::seconds(40)) && opponent.Passed());

  // The ad watched to its end: the coins once more, and the button is spent.
  ASSERT_TRUE(RunUntil([] { return lobby::AdmobManager::instance()->RewardedAdLoaded(); })) << "no ad loaded";
  Click("ScreensCanvas/GameEndScreen/WatchAdsButton");
  ASSERT_TRUE(RunUntil([&] { return Label("StandInAd/Caption/Text").find("reward earned") != std::string::npos; }))
      << "the ad did not play to its end";
  Click("StandInAd/Close");
  ASSERT_TRUE(RunUntil([&] { return Label("ScreensCanvas/GenericPopupScreen/Panel/Generic Text") == "Obtained 20 RaravUrozs!"; }))
      << Label("ScreensCanvas/GenericPopupScreen/Panel/Generic Text");
  EXPECT_EQ(Coins(), start + 40);
  const platform::GameObject* button = game_->runtime().Find("ScreensCanvas/GameEndScreen/WatchAdsButton");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->GetComponent<platform::Button>()->interactable) << "the coins are doubled once";
  Frames(40);
  EXPECT_EQ(Coins(), start + 40);
}

}  // namespace
}  // namespace e2e
