#pragma once
// PurchasePromptScreen: the confirmation before every purchase. One of three set-ups
// fills it and chooses the path its yes starts: paying with coins (the store tabs'
// offers), paying money through the platform store (coin packs) or watching a
// rewarded ad (the watch-an-ad offer). Every path ends in one exchange request; the
// reply reaches the screen that reports it.
#include <memory>
#include <string>

#include "model/Player.h"
#include "platform/content/Texture.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class PurchasePromptScreen : public toolkit::UIScreen {
 public:
  static constexpr float kShowPopScale = 1.2f;
  static constexpr const char* kItemPanel = "Purchase Item";
  static constexpr const char* kCoinPanel = "Purchase Coin";
  static constexpr const char* kWatchAdPanel = "Watch Ad";

  // The offer to buy and how it is paid; kept until the next set-up. Both flags
  // clear: with coins.
  std::string exchangeID;
  bool isIAP = false;
  bool isWatchAd = false;

  void Init() override;
  void Close();

  void SetupPurchaseItem(const std::string& itemname, const std::string& itemprice,
                         std::shared_ptr<const platform::Sprite> itemimage, const std::string& exchangeID, bool isIAP);
  void SetupPurchaseCoin(const std::string& coinsString, const std::string& priceString,
                         std::shared_ptr<const platform::Sprite> itemimage, const std::string& exchangeID);
  void SetupWatchAd(const std::string& coinsString, std::shared_ptr<const platform::Sprite> itemimage,
                    const std::string& exchangeID);

  // Starts the path the set-up chose; runs after the prompt has closed.
  void BuyItem();
  // The rewarded ad was watched to its reward.
  void WatchAdCallback();
  void PlayerUpdated(const model::Ref<model::Player>& player);

 protected:
  float ShowPopScale() const override { return kShowPopScale; }

 private:
  // The exchange request of a purchase paid with coins or with an ad.
  static void RequestExchange(const std::string& id);
  void UpdatePrompt(const std::string& name, const std::string& itemname, const std::string& coststring,
                    std::shared_ptr<const platform::Sprite> itemimage);
};

}  // namespace lobby
