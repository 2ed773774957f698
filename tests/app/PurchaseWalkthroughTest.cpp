// Purchases as a person meets them, in the game's window against the stand-in game
// server on loopback: the coin bar's balance, the coin shop, the confirmation, the
// sandbox store's own dialog, the result box with the coins credited, and a rewarded
// ad playing full window and earning its coins. Each step leaves a screenshot under
// <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "ServerProcess.h"
#include "lobby/store/AdmobManager.h"
#include "net/GameClientModel.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace app {
namespace {

// Upper bound for the waits on game state below. RunUntil returns as soon as its condition holds,
// so a generous value costs time only when a step fails. The ad's playback has its own longer
// limit.
constexpr double kPatience = 30.0;
constexpr double kTransition = 1.0;
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};
const platform::Color kBarBrown{0.45f, 0.28f, 0.16f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kSandboxBlue{0.16f, 0.32f, 0.62f, 1.0f};

// A screen counts as showing only once it is current and has stopped animating, so a click or
// screenshot that follows meets it at rest. With no current screen the answer is false, which lets
// RunUntil poll this during changes.
bool Showing(const std::string& screen) {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr && current->gameObject().name() == screen && !current->IsAnimating;
}

// Reads the balance from the client model, not from the coin bar's label. The -1 stands for no
// model or no player yet, so that state can't pass for an empty balance of 0.
std::int64_t Coins() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  return model != nullptr && model->player() ? model->player()->playerCoins : -1;
}

class PurchaseWalkthroughTest : public ::testing::Test {
 protected:
  // Clicks the object at `path`, waits for `screen` to be current and settled, then lets another
  // kTransition pass before the caller shoots or clicks again. It returns void because the ASSERT
  // macros require that.
  void ClickInto(const std::string& path, const std::string& screen) {
    ASSERT_TRUE(game.Click(path)) << path << " is not drawn";
    ASSERT_TRUE(game.RunUntil([&] { return Showing(screen); }, kPatience)) << screen << " did not open";
    game.RunFor(kTransition);
  }
  GameDriver game;
};

TEST_F(PurchaseWalkthroughTest, TheCoinBarTheShopTheSandboxStoreAndARewardedAd) {
  std::filesystem::create_directories(game.home() / "server");
  // The server has to be up before the game starts, since Start takes its URL. As a local it is
  // destroyed when the test body ends, before the fixture's `game`.
  const auto server = std::make_unique<e2e::ServerProcess>(game.home() / "server", 0, "");
  ASSERT_EQ(server->StartError(), "");
  ASSERT_TRUE(game.Start(server->Url()));
  platform::Runtime& runtime = game.runtime();

  // The coin bar shows the guest's starting coins once the offers are in.
  auto ready = [&] {
    // The label is compared last, once a player is known, so Coins() can't be -1 there. Matching
    // it against the model shows that the bar has caught up with the data, not merely that the
    // data arrived.
    const net::GameClientModel* model = net::GameClientModel::Instance();
    return model != nullptr && model->player() && !model->playerExchanges().empty() &&
           LabelText(runtime, "Canvas/TopBar/BalanceAmount") == std::to_string(Coins());
  };
  ASSERT_TRUE(game.RunUntil(ready, kPatience)) << "no balance on the coin bar";
  ASSERT_TRUE(game.CloseNewPlayerWelcome(kPatience)) << "the new player's calendar and promotion did not close";
  // Later balances are checked relative to this one, so the test doesn't depend on how many coins
  // a guest starts with.
  const std::int64_t start = Coins();
  game.RunFor(kTransition);
  const platform::Screenshot bar = game.Shot("purchase_coin_bar");
  const auto barRect = game.DrawnRect("Canvas/TopBar");
  const auto balance = game.DrawnRect("Canvas/TopBar/BalanceAmount");
  ASSERT_TRUE(barRect && balance);
  EXPECT_GT(CountNear(bar, *barRect, kBarBrown), 500) << "the bar is not drawn";
  EXPECT_GT(CountNear(bar, *balance, kWhite), 30) << "the balance is not written";

  ClickInto("Canvas/TopBar/AddButton", "PurchaseCoinScreen");
  const platform::Screenshot shop = game.Shot("purchase_coin_shop");
  // Slot 2 holds the first pack sold for money; slot 1 is the rewarded ad used further down. The
  // shop writes the price with a space after the dollar sign, the confirmation without one.
  const auto price = game.DrawnRect("Canvas/PurchaseCoinScreen/ItemContainer/StoreItem 2/Buy Button/Text");
  ASSERT_TRUE(price) << "the first pack's slot is not drawn";
  EXPECT_EQ(LabelText(runtime, "Canvas/PurchaseCoinScreen/ItemContainer/StoreItem 2/Buy Button/Text"), "$ 0.99");
  EXPECT_GT(CountNear(shop, *price, kWhite), 30) << "its price is not written";

  ClickInto("Canvas/PurchaseCoinScreen/ItemContainer/StoreItem 2", "PurchasePromptScreen");
  const platform::Screenshot prompt = game.Shot("purchase_confirmation");
  const auto promptPrice = game.DrawnRect("Canvas/PurchasePromptScreen/Container/Purchase Coin/PurchaseItem_Price");
  ASSERT_TRUE(promptPrice);
  EXPECT_EQ(LabelText(runtime, "Canvas/PurchasePromptScreen/Container/Purchase Coin/PurchaseItem_Price"), "$0.99");
  EXPECT_GT(CountNear(prompt, *promptPrice, {0.75f, 0.4f, 0.12f, 1.0f}), 30) << "the price is not drawn";

  // Yes: the sandbox store asks in its own dialog, over the game.
  ASSERT_TRUE(game.Click("Canvas/PurchasePromptScreen/Container/YesButton"));
  // The dialog sits at its own root, outside Canvas, so the wait looks for its button in the scene
  // instead of asking Showing.
  ASSERT_TRUE(game.RunUntil([&] { return runtime.Find("SandboxStoreDialog/Panel/Buy") != nullptr; }, kPatience));
  game.RunFor(0.2);
  const platform::Screenshot dialog = game.Shot("purchase_sandbox_store");
  const auto header = game.DrawnRect("SandboxStoreDialog/Panel/Header");
  ASSERT_TRUE(header);
  EXPECT_GT(CountNear(dialog, *header, kSandboxBlue), 1000) << "the store's dialog is not drawn";
  EXPECT_EQ(LabelText(runtime, "SandboxStoreDialog/Panel/Price"), "$0.99");

  ASSERT_TRUE(game.Click("SandboxStoreDialog/Panel/Buy"));
  ASSERT_TRUE(game.RunUntil([&] { return Showing("PurchaseCompletedScreen"); }, kPatience)) << "no result";
  game.RunFor(kTransition);
  EXPECT_EQ(LabelText(runtime, "Canvas/PurchaseCompletedScreen/Container/MessageLabel"),
            "Successfully purchased 64 RaravUrozs!");
  // The credit must reach the model as well as the message: a start of 100 has to read 164 here.
  EXPECT_EQ(Coins(), start + 64);
  const platform::Screenshot result = game.Shot("purchase_result");
  const auto message = game.DrawnRect("Canvas/PurchaseCompletedScreen/Container/MessageLabel");
  ASSERT_TRUE(message);
  EXPECT_GT(CountNear(result, *message, kInk), 100) << "the message is not drawn";
  EXPECT_EQ(runtime.Find("SandboxStoreDialog"), nullptr);

  // A rewarded ad: the video full window, then its coins.
  ClickInto("Canvas/PurchaseCompletedScreen/Container/OKButton", "PurchaseCoinScreen");
  // The ad loads in its own time, so its slot is chosen only after the manager reports one ready.
  ASSERT_TRUE(game.RunUntil([] { return lobby::AdmobManager::instance()->RewardedAdLoaded(); }, kPatience))
      << "no ad loaded";
  ClickInto("Canvas/PurchaseCoinScreen/ItemContainer/StoreItem 1", "PurchasePromptScreen");
  ASSERT_TRUE(game.Click("Canvas/PurchasePromptScreen/Container/YesButton"));
  ASSERT_TRUE(game.RunUntil([&] { return runtime.Find("StandInAd/Close") != nullptr; }, kPatience)) << "no ad";
  game.RunFor(0.5);
  const platform::Screenshot ad = game.Shot("purchase_ad_playing");
  const auto video = game.DrawnRect("StandInAd/Video");
  ASSERT_TRUE(video);
  // The central half of the video in each direction, away from its edges: a 400 by 200 video at
  // (0, 0) gives a 200 by 100 box at (100, 50).
  const platform::Rect middle{video->x + video->width * 0.25f, video->y + video->height * 0.25f, video->width * 0.5f,
                              video->height * 0.5f};
  // A picture is taken as present when fewer than 90% of the box's pixels are near black. For a
  // 200 by 100 box that means under 18000 of 20000.
  EXPECT_LT(CountNear(ad, middle, {0, 0, 0, 1}, 0.05f), static_cast<int>(middle.width * middle.height * 0.9f))
      << "no video picture is drawn";
  // The Close button already exists while the video runs, so the caption is what tells that the
  // reward is earned. Closing comes only after that.
  ASSERT_TRUE(game.RunUntil([&] { return LabelText(runtime, "StandInAd/Caption/Text").find("reward earned") !=
                                          std::string::npos; },
                            120.0))
      << "the ad did not play to its end";
  ASSERT_TRUE(game.Click("StandInAd/Close"));
  ASSERT_TRUE(game.RunUntil([&] { return Showing("PurchaseCompletedScreen"); }, kPatience)) << "no reward shown";
  EXPECT_EQ(LabelText(runtime, "Canvas/PurchaseCompletedScreen/Container/MessageLabel"),
            "Successfully purchased 20 RaravUrozs!");
  // Both credits add up: a start of 100 ends at 184.
  EXPECT_EQ(Coins(), start + 64 + 20);
  game.Shot("purchase_ad_reward");
}

}  // namespace
}  // namespace app
