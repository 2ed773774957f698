#pragma once
// PurchaseCoinScreen: the coin shop. The direct children of "ItemContainer" are its
// slots in display order: "StoreItem 1" holds the watch-an-ad offer wherever it
// stands, every other slot takes the next coin pack (the exchanges listing the
// category "coins", bought through the platform store) and the slots left over hide.
// It is refilled before every opening from the offers of that moment, and reports a
// coin purchase on the result box while it is active.
#include <cstdint>
#include <string>
#include <utility>

#include "model/Player.h"
#include "net/GameClientModel.h"
#include "platform/core/GameObject.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class PurchaseCoinScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kScreenName = "PurchaseCoinScreen";
  static constexpr const char* kWatchAdSlot = "StoreItem 1";
  static constexpr const char* kWatchAdExchange = "WATCH_AD_FOR_COINS";
  static constexpr const char* kCoinPackCategory = "coins";

  // Refills the shop and pushes it (the coin bar and the not-enough-coins dialog).
  static void Open();
  // A price in US cents as the shop writes it: dollars in their shortest form (99
  // gives 0.99, 1000 gives 10).
  static std::string PriceText(std::int64_t cents);
  // A pack's display text ("100+20": the bonus coloured), else its coins.
  static std::string PackLabel(const model::Text& displayJson, std::int64_t coins);

  void Init() override;
  void RefreshItems();
  // The tap on a slot: the prompt for the offer, when it can be bought now.
  void PurchasePopup(platform::GameObject* button, const std::string& exchangeID);
  void PlayerUpdated(const model::Ref<model::Player>& player);

 private:
  using Offer = model::Ref<net::GameClientModel::PlayerExchange>;

  net::GameClientModel::PlayerExchangeList GetCoinExchanges() const;
  // The watch-an-ad offer (or none) and whether it came from the cooldown list.
  std::pair<Offer, bool> GetWatchAdExchange() const;
  void FillWatchAdSlot(platform::GameObject& slot);
  void FillPackSlot(platform::GameObject& slot, const Offer& pack);

  bool watchAdSlotBound_ = false;
};

}  // namespace lobby
