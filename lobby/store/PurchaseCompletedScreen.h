#pragma once
// PurchaseCompletedScreen: the result box of every purchase, success or failure, with
// the bought item's picture. The set-ups only fill it; the caller pushes it.
#include <memory>
#include <string>

#include "platform/content/Texture.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class PurchaseCompletedScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kPending =
      "Your purchase is kept and will be credited once the server confirms it. The server said: ";
  static constexpr float kShowPopScale = 1.2f;

  void Init() override;

  // "Successfully purchased " + messageString.
  void Setup(const std::string& messageString);
  // The message as given, with its own picture.
  void Setup(const std::string& messageString, std::shared_ptr<const platform::Sprite> sprite);
  // "Failed to purchase due to " + messageString.
  void SetupFailedPurchase(const std::string& messageString);
  // A paid purchase the server has not credited yet: it is kept and sent again.
  void SetupPendingPurchase(const std::string& status);
  void SetImage(std::shared_ptr<const platform::Sprite> sprite);

 protected:
  float ShowPopScale() const override { return kShowPopScale; }
};

}  // namespace lobby
