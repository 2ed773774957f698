#pragma once
// The store's analytics events: their own parameters first, then "player_id" and the
// player's coin balance under the service's currency parameter and the coin's name
// under its virtual-currency parameter.
#include <string>
#include <utility>
#include <vector>

namespace lobby {

class StoreAnalytics {
 public:
  static constexpr const char* kCurrencyParameter = "currency";
  static constexpr const char* kVirtualCurrencyParameter = "virtual_currency_name";
  static constexpr const char* kVirtualCurrencyName = "raravuroz";

  static void Log(std::string event, std::vector<std::pair<std::string, std::string>> parameters = {});
};

}  // namespace lobby
