/*
 * Writes the outcome of a purchase into one message label and one picture. The set-ups that take a
 * single string leave the picture as it is, so callers may set it separately with SetImage, before
 * or after the message.
 */
#include "lobby/store/PurchaseCompletedScreen.h"

#include "platform/ui/Image.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void PurchaseCompletedScreen::Init() {
  BindButton("OKButton", [] { toolkit::UIScreenManager::PopScreen(); });
}

void PurchaseCompletedScreen::Setup(const std::string& messageString) {
  SetLabel("MessageLabel", "Successfully purchased " + messageString);
}

// Replaces the picture along with the message, and a null sprite clears it.
void PurchaseCompletedScreen::Setup(const std::string& messageString, std::shared_ptr<const platform::Sprite> sprite) {
  SetLabel("MessageLabel", messageString);
  SetImage(std::move(sprite));
}

void PurchaseCompletedScreen::SetupFailedPurchase(const std::string& messageString) {
  SetLabel("MessageLabel", "Failed to purchase due to " + messageString);
}

void PurchaseCompletedScreen::SetupPendingPurchase(const std::string& status) {
  SetLabel("MessageLabel", kPending + status);
}

void PurchaseCompletedScreen::SetImage(std::shared_ptr<const platform::Sprite> sprite) {
  if (auto* image = Get<platform::Image>("PurchaseItem_Image")) image->sprite = std::move(sprite);
}

}  // namespace lobby
