#pragma once
// StorePurchase: how the store tabs start a purchase and report one. Coin offers
// first check the balance of the last player record (too few coins: the not-enough-
// coins dialog); real-money offers go to the in-app path without that check. Then
// the confirmation prompt opens.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/config/ConfigCurrency.h"
#include "platform/content/Texture.h"

namespace lobby {

class StorePurchase {
 public:
  static void Start(const model::ConfigCurrency::Exchange& offer, const std::string& itemName,
                    std::shared_ptr<const platform::Sprite> picture);
  // "Successfully purchased " + text, on the purchase-result box.
  static void Report(const std::string& text);
  // A store event: its own parameters, then the player and the coin balance.
  static void Log(std::string event, std::vector<std::pair<std::string, std::string>> parameters);
};

}  // namespace lobby
