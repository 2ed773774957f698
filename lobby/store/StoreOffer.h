#pragma once
// StoreOffer: how the gallery and the store read one offer (a currency exchange): the
// item it names, whether it is on sale, and its price as the player sees it. Item
// names are compared through one key, the name lower-cased, wherever a name from
// the server meets a name from the content.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/codec/Types.h"
#include "model/config/ConfigCurrency.h"

namespace lobby {

class StoreOffer {
 public:
  // The detail of the first obtained currency (the board or piece-set name); empty
  // when the offer obtains nothing.
  static std::string ItemName(const model::ConfigCurrency::Exchange& exchange);
  // The display JSON is an object whose "onSale" is true or the text "true".
  static bool IsOnSale(const model::Text& displayJson);
  // Paid with real money through the platform store.
  static bool IsRealMoney(const model::ConfigCurrency::Exchange& exchange);
  // Coins as a whole number; money as "$" and the dollars ("$4.99", "$10").
  static std::string PriceText(const model::ConfigCurrency::Exchange& exchange);
  static std::string Key(std::string_view name);
  // Whether `names` holds `name` (letter case ignored); null entries never match.
  static bool Contains(const model::List<model::Text>& names, std::string_view name);
  // The names present, in order (a missing list is empty).
  static std::vector<std::string> Names(const model::List<model::Text>& names);
  static std::vector<std::string> Names(const std::vector<model::Text>& names);
};

}  // namespace lobby
