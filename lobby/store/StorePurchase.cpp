/*
 * Turns a chosen offer into a filled-in confirmation prompt, or into the dialog for too few coins;
 * nothing is bought or deducted here. Each screen object is taken from the screen manager, filled
 * and only then pushed, and when the manager has none the call ends without showing anything.
 */
#include "lobby/store/StorePurchase.h"

#include "lobby/store/PurchaseCompletedScreen.h"
#include "lobby/store/PurchasePromptScreen.h"
#include "lobby/store/StoreAnalytics.h"
#include "lobby/store/StoreOffer.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void StorePurchase::Start(const model::ConfigCurrency::Exchange& offer, const std::string& itemName,
                          std::shared_ptr<const platform::Sprite> picture) {
  const auto& player = net::OuterGameOptions::Player;
  // Without a player record the balance is unknown and the offer goes on to the prompt. A balance
  // equal to the price is enough: for a cost of 100, 100 coins pass and 99 bring up the dialog.
  if (!StoreOffer::IsRealMoney(offer) && player != nullptr && player->playerCoins < offer.costAmount) {
    toolkit::UIScreenManager::PushScreen("PurchaseInsufficientCoins");
    return;
  }
  platform::Log::Info("PurchasePromptScreen.SetupPurchaseItem " + itemName + " " + StoreOffer::PriceText(offer) + " " +
                      offer.exchangeID.value_or("") + (StoreOffer::IsRealMoney(offer) ? " in-app" : " coins"));
  auto* prompt = toolkit::UIScreenManager::Get<PurchasePromptScreen>();
  if (prompt == nullptr) return;
  // An offer without an exchange id is still shown; the prompt then gets an empty id.
  prompt->SetupPurchaseItem(itemName, StoreOffer::PriceText(offer), std::move(picture), offer.exchangeID.value_or(""),
                            StoreOffer::IsRealMoney(offer));
  toolkit::UIScreenManager::PushScreen(prompt);
}

void StorePurchase::Report(const std::string& text) {
  auto* done = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>();
  if (done == nullptr) return;
  done->Setup(text);
  toolkit::UIScreenManager::PushScreen(done);
}

void StorePurchase::Log(std::string event, std::vector<std::pair<std::string, std::string>> parameters) {
  StoreAnalytics::Log(std::move(event), std::move(parameters));
}

}  // namespace lobby
