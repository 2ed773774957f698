// The purchase screens of the menu: the coin bar, the coin shop's slots, the prompt's
// three set-ups and their events, the result box and the not-enough-coins dialog.
#include <gmock/gmock.h>

#include "LobbyFixture.h"
#include "lobby/store/PurchaseCoinScreen.h"
#include "lobby/store/PurchaseCompletedScreen.h"
#include "lobby/store/PurchasePromptScreen.h"
#include "lobby/store/TabbyIAPManager.h"
#include "lobby/store/TopBar.h"
#include "model/config/ConfigCurrency.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponsePlayerCurrencyExchanges.h"
#include "net/OuterGameOptions.h"
#include "platform/ui/Image.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {
namespace {

using ::testing::ElementsAre;
using Exchange = model::ConfigCurrency::Exchange;
using PlayerExchange = model::ResponsePlayerCurrencyExchanges::PlayerExchange;

// Builds one entry of the server's offer list. The display text is separate from the coin amount,
// so a test can leave it empty, leave it out, or make it differ from the coins.
model::Ref<PlayerExchange> Offer(const std::string& id, std::vector<std::string> categories, const std::string& costType,
                                 std::int64_t cost, std::int64_t coins, model::Text display) {
  auto exchange = std::make_shared<Exchange>();
  exchange->exchangeID = id;
  // The category and currency lists are optionals, so each must be given a value before anything
  // is pushed into it.
  exchange->categories.emplace();
  for (auto& category : categories) exchange->categories->push_back(category);
  exchange->costType = costType;
  exchange->costAmount = cost;
  exchange->currenciesObtained.emplace();
  exchange->currenciesObtained->push_back(std::make_shared<model::GameCurrency>(
      model::GameCurrency::CurrencyType::COINS, model::GameCurrency::CurrencySource::TOPUP, std::nullopt, coins));
  exchange->displayJson = std::move(display);
  auto entry = std::make_shared<PlayerExchange>();
  entry->exchange = exchange;
  entry->purchaseRemaining = -1;
  return entry;
}

// The price is in cents: 499 appears as "$ 4.99" in a shop slot. The categories and cost type are
// what set a pack apart from the ad offer.
model::Ref<PlayerExchange> Pack(const std::string& id, std::int64_t cents, std::int64_t coins, model::Text display) {
  return Offer(id, {"coins", "iap"}, "USCENTS", cents, coins, std::move(display));
}

// The price is one watched ad and the yield is 20 coins, which is also the display text.
model::Ref<PlayerExchange> WatchAd() { return Offer("WATCH_AD_FOR_COINS", {"ads"}, "ADS_WATCHED", 1, 20, "20"); }

// Offers and exchange results are handed straight to the client model as finished replies, so
// these tests need neither a server nor a store.
class PurchaseScreensTest : public LobbyFixture {
 protected:
  // Each call passes both lists. Leaving out the second one sends an empty cooldown list, which is
  // how a test takes a cooling offer away.
  void Offers(std::vector<model::Ref<PlayerExchange>> available, std::vector<model::Ref<PlayerExchange>> cooling = {}) {
    model::ResponsePlayerCurrencyExchanges reply;
    reply.responsePlayerExchanges = std::move(available);
    reply.responsePlayerExchangesOnCooldown = std::move(cooling);
    model().UpdateWithResponsePlayerCurrencyExchange(reply);
  }
  // A hidden object is not found, and neither is a mistyped path, so a false result is only
  // meaningful for a path known to exist.
  bool Active(const std::string& path) const { return runtime_->Find("Canvas/" + path) != nullptr; }
  // Slots are numbered from 1. Slot(2, "Buy Button/Text") gives
  // "PurchaseCoinScreen/ItemContainer/StoreItem 2/Buy Button/Text".
  std::string Slot(int n, const std::string& child = "") const {
    return "PurchaseCoinScreen/ItemContainer/StoreItem " + std::to_string(n) + (child.empty() ? "" : "/" + child);
  }
  // Needs the menu loaded and its top bar within reach. The frames let the screen change finish
  // before anything is read or clicked.
  void OpenShop() {
    Click("TopBar", "AddButton");
    Frames(8);
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics_.events()) names.push_back(event.name);
    return names;
  }
  model::Ref<model::Player> PlayerWithCoins(std::int64_t coins) {
    auto player = GivePlayer("p-7", "Tabby");
    // The balance is written after the player has been handed over, with no further update call.
    player->playerCoins = coins;
    return player;
  }
  // A successful exchange reply that gives these coins.
  void ExchangeSucceeded(std::int64_t coins, std::int64_t balance) {
    auto reply = std::make_shared<model::ResponseExchangeCurrency>();
    reply->responseStatus = "SUCCESS";
    // Copies the current player, so a test must have given one first. The copy leaves the old
    // player's balance untouched, so the new balance arrives only with the reply. The coins
    // obtained and the balance are independent: the result box names the first and the coin bar
    // shows the second.
    auto player = std::make_shared<model::Player>(*model().player());
    player->playerCoins = balance;
    reply->responsePlayer = player;
    reply->responseObtainedCurrencies.emplace();
    reply->responseObtainedCurrencies->push_back(std::make_shared<model::GameCurrency>(
        model::GameCurrency::CurrencyType::COINS, model::GameCurrency::CurrencySource::TOPUP, std::nullopt, coins));
    model().UpdateWithResponseExchangeCurrency(reply);
  }
};

// Trailing zeros and an empty fraction are dropped, so 1000 cents gives "10" and not "10.00". The
// currency sign is not part of the text: slots show "$ 4.99" and the prompt "$4.99".
TEST_F(PurchaseScreensTest, PricesAreDollarsInTheirShortestForm) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {99, "0.99"}, {499, "4.99"}, {1000, "10"}, {4999, "49.99"}, {1, "0.01"}, {0, "0"}};
  for (const auto& [cents, text] : cases) EXPECT_EQ(PurchaseCoinScreen::PriceText(cents), text) << cents;
}

// Everything from the plus sign on is coloured. A display text that is present wins over the coin
// count, so "320" stays 320 although 999 coins are passed. An empty text and a missing one both
// fall back to the coins.
TEST_F(PurchaseScreensTest, APacksDisplayTextColoursItsBonusOrFallsBackToItsCoins) {
  EXPECT_EQ(PurchaseCoinScreen::PackLabel("100+20", 120), "100<color=#C1A389>+20</color>");
  EXPECT_EQ(PurchaseCoinScreen::PackLabel("320", 999), "320");
  EXPECT_EQ(PurchaseCoinScreen::PackLabel("", 640), "640");
  EXPECT_EQ(PurchaseCoinScreen::PackLabel(std::nullopt, 64), "64");
}

TEST_F(PurchaseScreensTest, TheShopFillsItsPackSlotsInOrderAndHidesTheRest) {
  LoadMenu();
  PlayerWithCoins(10);
  // The ad offer sits between two packs on purpose: it must go to slot 1 without leaving a gap.
  // The four packs then fill slots 2 to 5, and slots 6 and 7 have nothing to show.
  Offers({Pack("iap_wk_64_coins", 99, 64, "64"), WatchAd(), Pack("iap_wk_320_coins", 499, 320, "300+20"),
          Pack("iap_wk_640_coins", 999, 640, ""), Pack("iap_wk_1280_coins", 1999, 1280, std::nullopt)});
  OpenShop();
  ASSERT_EQ(CurrentName(), "PurchaseCoinScreen");
  // Slot 1 is the ad's; the packs take slots 2 to 5, in list order.
  EXPECT_EQ(LabelText(Slot(2, "Price Container/Coin Amount")), "64");
  EXPECT_EQ(LabelText(Slot(2, "Buy Button/Text")), "$ 0.99");
  EXPECT_EQ(LabelText(Slot(3, "Price Container/Coin Amount")), "300<color=#C1A389>+20</color>");
  EXPECT_EQ(LabelText(Slot(3, "Buy Button/Text")), "$ 4.99");
  // This pack has an empty display text and the next one has none, so both labels come from the
  // coin amounts.
  EXPECT_EQ(LabelText(Slot(4, "Price Container/Coin Amount")), "640");
  EXPECT_EQ(LabelText(Slot(5, "Price Container/Coin Amount")), "1280");
  EXPECT_TRUE(Active(Slot(5)));
  EXPECT_FALSE(Active(Slot(6)));
  EXPECT_FALSE(Active(Slot(7)));
  EXPECT_TRUE(Active(Slot(1)));
  EXPECT_EQ(LabelText(Slot(1, "Coin Amount")), "20");
  EXPECT_FALSE(Active(Slot(1, "Shop Item Timeout")));
  EXPECT_THAT(EventNames(), ElementsAre("open_raravuroz_shop"));
}

TEST_F(PurchaseScreensTest, TheAdOfferCoolingDownShowsItsTimeoutAndOpensNothing) {
  LoadMenu();
  auto cooling = WatchAd();
  // The offer's place in the cooldown list is enough to show the timeout. With a
  // default-constructed time, the timer inside it stays hidden.
  cooling->cooldown = model::DateTime{};
  Offers({Pack("iap_wk_64_coins", 99, 64, "64")}, {cooling});
  OpenShop();
  EXPECT_TRUE(Active(Slot(1, "Shop Item Timeout")));
  EXPECT_FALSE(Active(Slot(1, "Shop Item Timeout/Timer")));
  Click("PurchaseCoinScreen", "ItemContainer/StoreItem 1");
  Frames(8);
  EXPECT_EQ(CurrentName(), "PurchaseCoinScreen") << "an offer not on sale opens no prompt";

  Click("PurchaseCoinScreen", "Btn Back");
  Frames(8);
  // The offers change while the shop is closed, so the next opening must not show the earlier slot
  // contents.
  Offers({Pack("iap_wk_64_coins", 99, 64, "64")});
  OpenShop();
  EXPECT_FALSE(Active(Slot(1))) << "no ad offer in either list: its slot hides";
}

// If each opening added another click handler to the slots, the single tap after two openings
// would push two prompts and record two purchase events. The exact stack and event list rule out
// both.
TEST_F(PurchaseScreensTest, OpeningTheShopTwiceThenTappingAPackOpensOnePrompt) {
  LoadMenu();
  PlayerWithCoins(40);
  Offers({Pack("iap_wk_320_coins", 499, 320, "320")});
  OpenShop();
  Click("PurchaseCoinScreen", "Btn Back");
  Frames(8);
  OpenShop();
  Click("PurchaseCoinScreen", "ItemContainer/StoreItem 2");
  Frames(8);
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "PurchaseCoinScreen", "PurchasePromptScreen"));
  EXPECT_EQ(LabelText("PurchasePromptScreen/Container/Purchase Coin/Item Name"), "320");
  EXPECT_EQ(LabelText("PurchasePromptScreen/Container/Purchase Coin/PurchaseItem_Price"), "$4.99");
  EXPECT_FALSE(Active("PurchasePromptScreen/Container/Purchase Item"));
  EXPECT_FALSE(Active("PurchasePromptScreen/Container/Watch Ad"));
  auto* prompt = toolkit::UIScreenManager::Get<PurchasePromptScreen>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->isIAP);
  EXPECT_FALSE(prompt->isWatchAd);
  EXPECT_EQ(prompt->exchangeID, "iap_wk_320_coins");
  // Each opening of the shop is recorded, but the tap adds just one event.
  ASSERT_THAT(EventNames(), ElementsAre("open_raravuroz_shop", "open_raravuroz_shop", "open_raravuroz_purchase"));
  const auto& event = analytics_.events().back();
  std::vector<std::string> keys;
  for (const auto& [key, value] : event.parameters) keys.push_back(key);
  // The order of the parameters is checked here as well as their names.
  EXPECT_THAT(keys, ElementsAre("raravuroz_purchase_price", "exchange_id", "player_id", "currency",
                                "virtual_currency_name"));
  EXPECT_EQ(event.Get("raravuroz_purchase_price"), "4.99");
  // This parameter carries the player's coin balance, 40, and not the currency of the price.
  EXPECT_EQ(event.Get("currency"), "40");
  EXPECT_EQ(event.Get("virtual_currency_name"), "raravuroz");
}

// No store is current in this fixture, so confirming the prompt must end in the result box with a
// reason, and no completed purchase may be recorded.
TEST_F(PurchaseScreensTest, APackBoughtWithoutAStoreSaysTheStoreIsNotInitialised) {
  LoadMenu();
  Offers({Pack("iap_wk_64_coins", 99, 64, "64")});
  OpenShop();
  Click("PurchaseCoinScreen", "ItemContainer/StoreItem 2");
  Frames(8);
  Click("PurchasePromptScreen", "YesButton");
  Frames(8);
  EXPECT_EQ(CurrentName(), "PurchaseCompletedScreen");
  EXPECT_EQ(LabelText("PurchaseCompletedScreen/Container/MessageLabel"),
            "Failed to purchase due to ERR_IAP_NOT_INITIALIZED");
  EXPECT_THAT(EventNames(), ::testing::Not(::testing::Contains("complete_item_purchase")))
      << "nothing was bought";
  const auto* image = runtime_->Find("Canvas/PurchaseCompletedScreen/Container/PurchaseItem_Image")
                          ->GetComponent<platform::Image>();
  // A fatal check, because the next line reads through the sprite.
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->name, "Store_CoinPack") << "the slot's picture goes to the result box";
}

// The player starts with 10 coins and gains 64, so the reply carries a balance of 74. The box
// names the 64 obtained, not the new balance.
TEST_F(PurchaseScreensTest, ACoinPurchaseCreditedWhileTheShopIsOpenIsReportedOnce) {
  LoadMenu();
  PlayerWithCoins(10);
  Offers({Pack("iap_wk_64_coins", 99, 64, "64")});
  OpenShop();
  ExchangeSucceeded(64, 74);
  Frames(8);
  EXPECT_EQ(CurrentName(), "PurchaseCompletedScreen");
  EXPECT_EQ(LabelText("PurchaseCompletedScreen/Container/MessageLabel"), "Successfully purchased 64 RaravUrozs!");
  // The open shop takes the obtained currencies out of the model when it reports them. If they
  // stayed there, the same purchase could be reported again.
  EXPECT_TRUE(model().GetLastExchangeObtainedCurrencies().empty()) << "reported once, then cleared";
  Click("PurchaseCompletedScreen", "OKButton");
  Frames(8);
  EXPECT_EQ(CurrentName(), "PurchaseCoinScreen");
}

TEST_F(PurchaseScreensTest, TooFewCoinsLeadsToTheCoinShop) {
  LoadMenu();
  Offers({Pack("iap_wk_64_coins", 99, 64, "64")});
  toolkit::UIScreenManager::PushScreen("PurchaseInsufficientCoins");
  Frames(8);
  Click("PurchaseInsufficientCoins", "YesButton");
  Frames(8);
  // The dialog is gone from the stack, so leaving the shop does not lead back to it.
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "PurchaseCoinScreen"));
  EXPECT_TRUE(Active(Slot(2)));
}

TEST_F(PurchaseScreensTest, TheItemPromptNamesItsPriceAndItsEventItsParameters) {
  LoadMenu();
  PlayerWithCoins(500);
  auto* prompt = toolkit::UIScreenManager::Get<PurchasePromptScreen>();
  ASSERT_NE(prompt, nullptr);
  // The set-up comes before the push because the opening event already carries the price and
  // exchange ID given here.
  prompt->SetupPurchaseItem("Crimson", "150", nullptr, "BOARD_SKIN_CRIMSON", false);
  toolkit::UIScreenManager::PushScreen(prompt);
  Frames(8);
  EXPECT_EQ(LabelText("PurchasePromptScreen/Container/Purchase Item/Item Name"), "Crimson");
  EXPECT_EQ(LabelText("PurchasePromptScreen/Container/Purchase Item/PurchaseItem_Price"), "150");
  EXPECT_FALSE(Active("PurchasePromptScreen/Container/Purchase Coin"));
  EXPECT_FALSE(prompt->isIAP);
  ASSERT_THAT(EventNames(), ElementsAre("open_item_purchase"));
  EXPECT_EQ(analytics_.events()[0].Get("item_purchase_price"), "150");
  EXPECT_EQ(analytics_.events()[0].Get("exchange_id"), "BOARD_SKIN_CRIMSON");
  EXPECT_EQ(analytics_.events()[0].Get("player_id"), "p-7");
  EXPECT_EQ(analytics_.events()[0].Get("currency"), "500");

  // A purchase reported while a prompt is open.
  ExchangeSucceeded(20, 520);
  Frames(8);
  EXPECT_EQ(CurrentName(), "PurchaseCompletedScreen");
  EXPECT_EQ(LabelText("PurchaseCompletedScreen/Container/MessageLabel"), "Successfully purchased 20 coins!");
  Click("PurchaseCompletedScreen", "OKButton");
  Frames(8);
  Click("PurchasePromptScreen", "NoButton");
  Frames(8);
  // The result box and the prompt must each close once, leaving only the main screen.
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen"));
}

TEST_F(PurchaseScreensTest, TheCoinBarShowsTheBalanceExactlyHoweverLarge) {
  // The player is given before the menu loads, so the bar has a balance to start from and shows it
  // without rolling.
  PlayerWithCoins(1250);
  LoadMenu();
  EXPECT_EQ(LabelText("TopBar/BalanceAmount"), "1,250") << "the last player's balance at once";

  ExchangeSucceeded(500, 1750);
  Frames(1);
  // A single frame after the change from 1,250 to 1,750, the label must still be on its way; 40
  // frames later it must have arrived exactly.
  EXPECT_NE(LabelText("TopBar/BalanceAmount"), "1,750") << "it rolls";
  Frames(40);
  EXPECT_EQ(LabelText("TopBar/BalanceAmount"), "1,750");

  // The values probe number types. The first needs more than 32 bits, 16777217 is the first whole
  // number a float cannot hold, and the largest 64-bit value is beyond a double's exact range. The
  // negative one must not gain a separator.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {(std::int64_t{1} << 40) + 1, "1,099,511,627,777"},
      {16777217, "16,777,217"},
      {-5, "-5"},
      {9223372036854775807, "9,223,372,036,854,775,807"},
      {3, "3"}};
  // Each roll starts where the previous one ended, so the order counts. Going from -5 to the
  // largest 64-bit value spans a distance that does not fit in a signed 64-bit integer, and the
  // last case rolls all the way back down to 3.
  for (const auto& [coins, text] : cases) {
    ExchangeSucceeded(0, coins);
    Frames(60);
    EXPECT_EQ(LabelText("TopBar/BalanceAmount"), text) << coins;
  }
}

}  // namespace
}  // namespace lobby::testing
