#include "lobby/store/StorePurchase.h"

#include "lobby/LobbyAnalytics.h"
#include "lobby/store/StoreOffer.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void StorePurchase::Start(const model::ConfigCurrency::Exchange& offer, const std::string& itemName,
                          std::shared_ptr<const platform::Sprite> /*picture*/) {
  const auto& player = net::OuterGameOptions::Player;
  if (!StoreOffer::IsRealMoney(offer) && player != nullptr && player->playerCoins < offer.costAmount) {
    toolkit::UIScreenManager::PushScreen("PurchaseInsufficientCoins");
    return;
  }
  // The purchase dialogs are not in this build yet: say so rather than pretend.
  platform::Log::Info("PurchasePromptScreen.SetupPurchaseItem " + itemName + " " + StoreOffer::PriceText(offer) + " " +
                      offer.exchangeID.value_or("") + (StoreOffer::IsRealMoney(offer) ? " in-app" : " coins"));
  if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) {
    box->SetUp("Purchases cannot be made in this version yet.");
  }
}

void StorePurchase::Report(const std::string& text) {
  if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) box->SetUp("Successfully purchased " + text);
}

void StorePurchase::Log(std::string event, std::vector<std::pair<std::string, std::string>> parameters) {
  const auto& player = net::OuterGameOptions::Player;
  parameters.emplace_back("currency", std::to_string(player != nullptr ? player->playerCoins : 0));
  parameters.emplace_back("virtual_currency_name", "raravuroz");
  LobbyAnalytics::Log(std::move(event), std::move(parameters));
}

}  // namespace lobby
