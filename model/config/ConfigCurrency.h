#pragma once
// The currency section: starting coins, the rename price, the shop switches and the
// store's exchanges (offers) by id.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/GameCurrency.h"
#include "model/config/Config.h"
#include "model/time/Countdown.h"

namespace model {

class ConfigCurrency : public Config {
 public:
  // One store offer. Board and piece-set offers are named "BOARD_SKIN_" / "PIECE_SKIN_"
  // and the upper-cased item name; the first obtained currency names the item.
  class Exchange : public Model {
   public:
    Text exchangeID;
    List<Text> categories;
    Text eventType;
    Ref<Countdown> triggerCountdown;
    Ref<Countdown> triggerCooldown;
    std::int32_t triggerPurchaseLimit = 0;
    Text costType;  // "USCENTS": in-app purchase; "ADS_WATCHED": watch an ad; else coins
    std::int64_t costAmount = 0;
    List<Ref<GameCurrency>> currenciesObtained;
    List<Text> adUnitPriorities;
    Text displayJson;

    // The detail of the first obtained currency of exactly that type; null for none.
    Text GetCurrencyObtainedByType(std::string_view currencyType) const;
    Text GetCurrencyObtainedByType(GameCurrency::CurrencyType currencyType) const;
    Text GetBoard() const;
    Text GetSkin() const;
    // Some category holds "bundle" anywhere in it (case counts). Not a category match.
    bool IsBundle() const;

    MODEL_RECORD(Exchange, Model, "com.orvek.tabby.game.model.config.ConfigCurrency.Exchange", exchangeID,
                 categories, eventType, triggerCountdown, triggerCooldown, triggerPurchaseLimit, costType,
                 costAmount, currenciesObtained, adUnitPriorities, displayJson)
  };

  ConfigCurrency() : Config(kTypeName) {}

  std::int64_t configStartingCoins = 10;
  std::int64_t configRenameCoinCost = 4;
  bool configDisplayShop = false;
  bool configDisplayIAP = false;
  Map<std::string, Ref<Exchange>> configCurrencyExchanges;

  // Null when the map or the id is missing.
  Ref<Exchange> GetExchange(std::string_view exchangeID) const;
  Ref<Exchange> GetBoardExchange(std::string_view boardName) const;  // "BOARD_SKIN_" + upper-cased name
  Ref<Exchange> GetPieceExchange(std::string_view pieceName) const;  // "PIECE_SKIN_" + upper-cased name

  MODEL_RECORD(ConfigCurrency, Config, "com.orvek.tabby.game.model.config.ConfigCurrency", configStartingCoins,
               configRenameCoinCost, configDisplayShop, configDisplayIAP, configCurrencyExchanges)
};

}  // namespace model
