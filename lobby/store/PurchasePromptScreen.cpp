/*
 * Shows an offer for confirmation and starts its payment. A set-up fills the panel through
 * UpdatePrompt, which also registers the prompt for player updates, and stores the exchange id and
 * two flags; yes closes the prompt and BuyItem then reads those fields to choose the path. Close
 * ends the registration but keeps the fields, which BuyItem and the later ad callback still need.
 */
#include "lobby/store/PurchasePromptScreen.h"

#include <any>
#include <array>

#include "lobby/store/PurchaseCompletedScreen.h"
#include "lobby/store/StoreAnalytics.h"
#include "lobby/store/TabbyAdManager.h"
#include "lobby/store/TabbyIAPManager.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/ui/Image.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void PurchasePromptScreen::Init() {
  BindButton("CloseButton", [this] { Close(); });
  BindButton("NoButton", [this] { Close(); });
  BindButton("YesButton", [this] {
    // Closing comes first: Close pops without naming a screen, so a box raised by BuyItem could
    // otherwise be the one popped.
    Close();
    BuyItem();
  });
  ReceiveMessage(net::GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
}

// Counterpart of UpdatePrompt, which adds the listener. Code that dismisses the prompt should come
// through here, so that the registration ends with it.
void PurchasePromptScreen::Close() {
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->RemovePlayerListener(&gameObject());
  toolkit::UIScreenManager::PopScreen();
}

// The labels are found by a path under the panel, such as "Purchase Coin/Item Name", while the
// picture is looked up without a panel and so serves all three.
void PurchasePromptScreen::UpdatePrompt(const std::string& name, const std::string& itemname,
                                        const std::string& coststring,
                                        std::shared_ptr<const platform::Sprite> itemimage) {
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->AddPlayerListener(&gameObject());
  static constexpr std::array<const char*, 3> kPanels{kItemPanel, kCoinPanel, kWatchAdPanel};
  // The comparison is by content, since name is a std::string, not by pointer.
  const bool known = std::find(kPanels.begin(), kPanels.end(), name) != kPanels.end();
  if (platform::GameObject* panel = Get(name)) panel->SetActive(true);
  SetLabel(name + "/Item Name", itemname);
  SetLabel(name + "/PurchaseItem_Price", coststring);
  if (auto* image = Get<platform::Image>("PurchaseItem_Image")) image->sprite = std::move(itemimage);
  // With an unknown panel name the other panels keep their state, so the prompt is not left with
  // all of its known panels switched off.
  if (!known) return;
  for (const char* other : kPanels) {
    if (name == other) continue;
    if (platform::GameObject* panel = Get(other)) panel->SetActive(false);
  }
}

void PurchasePromptScreen::SetupPurchaseItem(const std::string& itemname, const std::string& itemprice,
                                             std::shared_ptr<const platform::Sprite> itemimage,
                                             const std::string& exchangeID, bool isIAP) {
  UpdatePrompt(kItemPanel, itemname, itemprice, std::move(itemimage));
  this->exchangeID = exchangeID;
  this->isIAP = isIAP;
  // Reset because the same prompt is reused: a flag left from an ad offer would send a coin
  // purchase down the ad path.
  isWatchAd = false;
  StoreAnalytics::Log("open_item_purchase", {{"item_purchase_price", itemprice}, {"exchange_id", exchangeID}});
}

void PurchasePromptScreen::SetupPurchaseCoin(const std::string& coinsString, const std::string& priceString,
                                             std::shared_ptr<const platform::Sprite> itemimage,
                                             const std::string& exchangeID) {
  // The label gets the sign, "0.99" becoming "$0.99", while the analytics event below keeps the
  // bare number.
  UpdatePrompt(kCoinPanel, coinsString, "$" + priceString, std::move(itemimage));
  this->exchangeID = exchangeID;
  isIAP = true;
  isWatchAd = false;
  StoreAnalytics::Log("open_raravuroz_purchase", {{"raravuroz_purchase_price", priceString}, {"exchange_id", exchangeID}});
}

void PurchasePromptScreen::SetupWatchAd(const std::string& coinsString, std::shared_ptr<const platform::Sprite> itemimage,
                                        const std::string& exchangeID) {
  UpdatePrompt(kWatchAdPanel, coinsString, "", std::move(itemimage));
  this->exchangeID = exchangeID;
  // Has to be cleared, since BuyItem tests isIAP before isWatchAd and would otherwise go to the
  // platform store.
  isIAP = false;
  isWatchAd = true;
}

// isIAP is tested first, then isWatchAd; with both false the exchange is requested at once and
// paid with coins. A missing store or ad manager is reported to the player instead of being passed
// over.
void PurchasePromptScreen::BuyItem() {
  if (isIAP) {
    // "complete_item_purchase" follows the server's acceptance of the receipt.
    if (TabbyIAPManager* store = TabbyIAPManager::Instance()) {
      store->PurchaseItem(exchangeID);
    } else {
      TabbyIAPManager::ShowFailure(TabbyIAPManager::kNotInitialized);
    }
  } else if (isWatchAd) {
    auto onError = [](const std::string& text) {
      if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) {
        box->SetUp("Unable to play ads! Error: " + text);
      }
    };
    // The ad ends some time after this call returns, so the callback holds a Ref and checks it
    // rather than capturing a bare this.
    platform::Ref<PurchasePromptScreen> self(this);
    auto onCompleted = [self] {
      if (PurchasePromptScreen* prompt = self.get()) prompt->WatchAdCallback();
    };
    if (TabbyAdManager* ads = TabbyAdManager::Instance()) {
      ads->ShowRewardedAds(onCompleted, onError);
    } else {
      onError(TabbyAdManager::kNoDriver);
    }
  } else {
    RequestExchange(exchangeID);
  }
  // Done for all three paths, because the result box's single-string set-ups do not touch its
  // picture.
  const auto* image = Get<platform::Image>("PurchaseItem_Image");
  if (auto* done = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>(); done != nullptr && image != nullptr) {
    done->SetImage(image->sprite);
  }
}

// Reads exchangeID when the ad ends, not when it starts, so the field must still hold the offer
// that the ad was watched for.
void PurchasePromptScreen::WatchAdCallback() { RequestExchange(exchangeID); }

// Without a network controller nothing is sent and nothing is shown.
void PurchasePromptScreen::RequestExchange(const std::string& id) {
  if (net::NetworkController* network = net::NetworkController::Instance()) network->_RequestExchangeCurrency(id, std::nullopt);
}

// Covers updates that arrive while the prompt is still shown. Unlike the shop's handler it accepts
// any currency type: an amount of 50 reads "Successfully purchased 50 coins!".
void PurchasePromptScreen::PlayerUpdated(const model::Ref<model::Player>& /*player*/) {
  net::GameClientModel* model = net::GameClientModel::Instance();
  if (model == nullptr || !IsShown) return;
  const auto obtained = model->GetLastExchangeObtainedCurrencies();
  if (obtained.empty() || !obtained.front()) return;
  auto* done = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>();
  if (done == nullptr) return;
  done->Setup(std::to_string(obtained.front()->currencyAmount) + " coins!");
  toolkit::UIScreenManager::PushScreen(done);
  // The model's record is shared with the coin shop's handler, so clearing it keeps the same
  // amount from being reported twice.
  model->ClearLastExchangeObtainedCurrencies();
}

}  // namespace lobby
