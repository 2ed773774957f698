/*
 * Fills the shop's slots from the model's exchanges and turns a tap into a purchase prompt. Open
 * refills the slots and then pushes the screen; a tap calls PurchasePopup, which looks the offer
 * up again by id, sets up PurchasePromptScreen and hands the slot's picture to the result box.
 * When the model later announces a player update, PlayerUpdated reads the last obtained
 * currencies, shows the result and clears them. Slots are reused between openings, so the handlers
 * of an earlier filling have to be dealt with at each refill.
 */
#include "lobby/store/PurchaseCoinScreen.h"

#include <any>
#include <charconv>

#include "lobby/store/PurchaseCompletedScreen.h"
#include "lobby/store/PurchasePromptScreen.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {
namespace {

constexpr const char* kBonusOpen = "<color=#C1A389>";
constexpr const char* kBonusClose = "</color>";

// Looks at the first obtained currency alone. A missing list, an empty list and a null first entry
// all give 0, so callers can print the result without checks.
std::int64_t FirstObtainedAmount(const model::ConfigCurrency::Exchange& exchange) {
  if (!exchange.currenciesObtained || exchange.currenciesObtained->empty()) return 0;
  const auto& first = exchange.currenciesObtained->front();
  return first ? first->currencyAmount : 0;
}

std::shared_ptr<const platform::Sprite> SlotPicture(platform::GameObject& slot) {
  const auto* image = toolkit::ChildDict::FindChild<platform::Image>(slot, "PurchaseItem_Image");
  return image != nullptr ? image->sprite : nullptr;
}

void SetChildLabel(platform::GameObject& slot, const std::string& path, const std::string& text) {
  if (auto* label = toolkit::ChildDict::FindChild<platform::Label>(slot, path)) label->SetText(text);
}

}  // namespace

// The refill comes before the push, so the screen appears with current offers. If the lookup or
// the cast fails, the refill is skipped but the push by name is still tried.
void PurchaseCoinScreen::Open() {
  auto* shop = dynamic_cast<PurchaseCoinScreen*>(toolkit::UIScreenManager::Get(kScreenName));
  if (shop != nullptr) shop->RefreshItems();
  toolkit::UIScreenManager::PushScreen(kScreenName);
}

std::string PurchaseCoinScreen::PriceText(std::int64_t cents) {
  // Single precision, as the shop has always priced: exact for every pack price.
  const float dollars = static_cast<float>(cents) / 100.0f;
  char text[32];
  // to_chars writes the fewest digits that read back as the same float, so 250 cents give "2.5"
  // without a trailing zero. It adds no terminating null, which is why the string is built up to
  // written.ptr.
  const auto written = std::to_chars(text, text + sizeof text, dollars);
  return std::string(text, written.ptr);
}

// The colour tag goes in before the first plus, so the sign is coloured with the bonus: "100+20"
// becomes "100<color=#C1A389>+20</color>". Text without a plus comes back unchanged, and a missing
// or empty text gives the coin count.
std::string PurchaseCoinScreen::PackLabel(const model::Text& displayJson, std::int64_t coins) {
  if (!displayJson || displayJson->empty()) return std::to_string(coins);
  std::string text = *displayJson;
  const std::size_t plus = text.find('+');
  if (plus == std::string::npos) return text;
  text.insert(plus, kBonusOpen);
  return text + kBonusClose;
}

void PurchaseCoinScreen::Init() {
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
  ReceiveMessage(net::GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a message
    // with a different argument is ignored.
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
  // The shop registers here rather than when it is shown, so updates can arrive while it is
  // inactive; PlayerUpdated checks for that itself.
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->AddPlayerListener(&gameObject());
}

// Without a model the list is empty, and RefreshItems then hides all the pack slots.
net::GameClientModel::PlayerExchangeList PurchaseCoinScreen::GetCoinExchanges() const {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  return model != nullptr ? model->GetExchangesByCategory(kCoinPackCategory) : net::GameClientModel::PlayerExchangeList{};
}

// The available list is searched first, so an offer found in both lists counts as not cooling
// down. The flag is false as well when there is no offer; callers test the offer first.
std::pair<PurchaseCoinScreen::Offer, bool> PurchaseCoinScreen::GetWatchAdExchange() const {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  if (model == nullptr) return {nullptr, false};
  auto find = [](const net::GameClientModel::PlayerExchangeList& list) -> Offer {
    for (const auto& entry : list) {
      if (entry && entry->exchange && entry->exchange->exchangeID == kWatchAdExchange) return entry;
    }
    return nullptr;
  };
  if (Offer offer = find(model->playerExchanges())) return {offer, false};
  if (Offer offer = find(model->playerExchangesOnCooldown())) return {offer, true};
  return {nullptr, false};
}

// The ad slot uses up no pack. With the children A, "StoreItem 1", B, C and two packs, A takes
// pack 0, B takes pack 1 and C is hidden. A null pack still advances the index, so its slot is
// hidden and the next slot takes the following pack.
void PurchaseCoinScreen::RefreshItems() {
  platform::GameObject* container = Get("ItemContainer");
  if (container == nullptr) return;
  const auto packs = GetCoinExchanges();
  std::size_t next = 0;
  for (platform::Transform* child : container->transform().children()) {
    platform::GameObject& slot = child->gameObject();
    if (slot.name() == kWatchAdSlot) {
      FillWatchAdSlot(slot);
    } else if (next < packs.size()) {
      FillPackSlot(slot, packs[next++]);
    } else {
      slot.SetActive(false);
    }
  }
}

void PurchaseCoinScreen::FillWatchAdSlot(platform::GameObject& slot) {
  const auto [offer, cooling] = GetWatchAdExchange();
  if (!offer || !offer->exchange) {
    slot.SetActive(false);
    return;
  }
  SetChildLabel(slot, "Coin Amount", std::to_string(FirstObtainedAmount(*offer->exchange)));
  slot.SetActive(true);
  // Bound once, because this method runs at each refill and another binding would add a second
  // handler to the same tap. The handler needs no renewal: its exchange id is a constant.
  if (!watchAdSlotBound_) {
    watchAdSlotBound_ = true;
    platform::Ref<platform::GameObject> self(&slot);
    BindButton(&slot, [this, self] {
      if (platform::GameObject* s = self.get()) PurchasePopup(s, kWatchAdExchange);
    });
  }
  platform::GameObject* timeout = FindChild(slot, "Shop Item Timeout");
  if (timeout == nullptr) return;
  // The remaining time is not shown: the timer label stays hidden.
  const bool showTimeout = cooling && offer->cooldown.has_value();
  // Set on each refill in both directions, so the overlay goes away again once the offer has left
  // the cooldown list.
  timeout->SetActive(showTimeout);
  if (platform::GameObject* timer = FindChild(*timeout, "Timer"); timer != nullptr && showTimeout) timer->SetActive(false);
}

void PurchaseCoinScreen::FillPackSlot(platform::GameObject& slot, const Offer& pack) {
  if (!pack || !pack->exchange) {
    slot.SetActive(false);
    return;
  }
  const auto& exchange = *pack->exchange;
  SetChildLabel(slot, "Price Container/Coin Amount", PackLabel(exchange.displayJson, FirstObtainedAmount(exchange)));
  // The cost is in cents: 499 is written as "$ 4.99".
  SetChildLabel(slot, "Buy Button/Text", "$ " + PriceText(exchange.costAmount));
  slot.SetActive(true);
  // One tap, one handler: the slot's earlier pack goes.
  ClearButtonListeners(&slot);
  // The handler keeps a copy of the id, not the offer, so the tap is checked against the offers
  // available at that moment.
  const std::string id = exchange.exchangeID.value_or("");
  platform::Ref<platform::GameObject> self(&slot);
  BindButton(&slot, [this, self, id] {
    if (platform::GameObject* s = self.get()) PurchasePopup(s, id);
  });
}

// Searches the available exchanges but not those on cooldown, so a tap on a cooling ad offer opens
// no prompt. The cost type picks the set-up: "ADS_WATCHED" leads to the ad, anything else to a
// money purchase priced in cents.
void PurchaseCoinScreen::PurchasePopup(platform::GameObject* button, const std::string& exchangeID) {
  if (button == nullptr) return;
  const auto picture = SlotPicture(*button);
  Offer offer;
  if (const net::GameClientModel* model = net::GameClientModel::Instance()) {
    for (const auto& entry : model->playerExchanges()) {
      if (entry && entry->exchange && entry->exchange->exchangeID == exchangeID) {
        offer = entry;
        break;
      }
    }
  }
  if (offer) {
    if (auto* prompt = toolkit::UIScreenManager::Get<PurchasePromptScreen>()) {
      const auto& exchange = *offer->exchange;
      const std::string display = exchange.displayJson.value_or("");
      if (exchange.costType == "ADS_WATCHED") {
        prompt->SetupWatchAd(display, picture, exchangeID);
      } else {
        // The price goes without a currency sign, since SetupPurchaseCoin puts the "$" in front.
        prompt->SetupPurchaseCoin(display, PriceText(exchange.costAmount), picture, exchangeID);
      }
      toolkit::UIScreenManager::PushScreen(prompt);
    }
  }
  // Stored ahead of the result, because the Setup that PlayerUpdated calls changes the message and
  // leaves the picture alone.
  if (auto* done = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>()) done->SetImage(picture);
}

// Reports when the first obtained currency is "COINS"; other currencies are left in the model
// untouched.
void PurchaseCoinScreen::PlayerUpdated(const model::Ref<model::Player>& /*player*/) {
  net::GameClientModel* model = net::GameClientModel::Instance();
  if (model == nullptr || !gameObject().activeSelf()) return;
  const auto obtained = model->GetLastExchangeObtainedCurrencies();
  if (obtained.empty() || !obtained.front() || obtained.front()->currencyType != "COINS") return;
  auto* done = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>();
  if (done == nullptr) return;
  done->Setup(std::to_string(obtained.front()->currencyAmount) + " RaravUrozs!");
  toolkit::UIScreenManager::PushScreen(done);
  // Cleared after the box is pushed, so the next player update does not report the same coins
  // again. If the box was not found, the method has already returned and the amount stays for a
  // later update.
  model->ClearLastExchangeObtainedCurrencies();
}

}  // namespace lobby
