/*
 * Carries a purchase from the platform store to the game server and back. Store callbacks are
 * posted to the main thread, where a delivered purchase enters unsettled_ and its receipt is sent
 * once per login. OnExchangeReply finds the entry again by request id, and a definitive answer
 * removes it and confirms the transaction with the store. Apart from the listener's posting, the
 * state is used without locks, so the manager's methods belong on the main thread.
 */
#include "lobby/store/TabbyIAPManager.h"

#include <nlohmann/json.hpp>

#include "lobby/store/PurchaseCompletedScreen.h"
#include "lobby/store/StoreAnalytics.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {
namespace {

platform::Ref<TabbyIAPManager> gInstance;

constexpr const char* kSuccess = "SUCCESS";

}  // namespace

// The store's listener: it runs on the store's thread and only hands each callback
// to the main thread, where the manager (if it still lives) takes it.
class TabbyIAPManager::Listener final : public platform::StoreListener {
 public:
  Listener(std::shared_ptr<platform::DispatchQueue> queue, platform::Ref<TabbyIAPManager> owner)
      : queue_(std::move(queue)), owner_(std::move(owner)) {}

  void OnInitializeFailed(platform::StoreInitFailure reason) override {
    Post([reason](TabbyIAPManager& m) { m.OnInitializeFailed(reason); });
  }
  platform::PurchaseProcessingResult ProcessPurchase(const platform::StorePurchase& purchase) override {
    // The purchase is captured by value, because the posted call runs after this callback has
    // returned and its reference may be gone.
    Post([purchase](TabbyIAPManager& m) { m.ProcessPurchase(purchase); });
    // Confirmed only once the server has settled the receipt.
    return platform::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const std::string& productID, platform::StorePurchaseFailure reason) override {
    Post([productID, reason](TabbyIAPManager& m) { m.OnPurchaseFailed(productID, reason); });
  }
  void OnInitialized(platform::StoreController& controller) override {
    // Only a reference travels here, and the manager keeps it as a pointer, so the controller must
    // outlive both the queued call and the manager's use of it.
    Post([&controller](TabbyIAPManager& m) { m.OnInitialized(controller); });
  }

 private:
  // The owner is looked up when the call runs, not when it is posted. A callback still queued when
  // the manager is destroyed is dropped.
  void Post(std::function<void(TabbyIAPManager&)> call) {
    queue_->Post([owner = owner_, call = std::move(call)] {
      if (TabbyIAPManager* manager = owner.get()) call(*manager);
    });
  }

  std::shared_ptr<platform::DispatchQueue> queue_;
  platform::Ref<TabbyIAPManager> owner_;
};

TabbyIAPManager* TabbyIAPManager::Instance() { return gInstance.get(); }

void TabbyIAPManager::ShowFailure(const std::string& reason) {
  auto* done = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>();
  if (done == nullptr) return;
  done->SetupFailedPurchase(reason);
  toolkit::UIScreenManager::PushScreen(done);
}

bool TabbyIAPManager::IsDefinitiveAnswer(const std::string& status) {
  // Anything else (a time-out, a lost connection, maintenance) may go through later.
  static constexpr std::array<const char*, 6> kDefinitive{kSuccess,
                                                          kDuplicateReceipt,
                                                          "ERR_EXCHANGE_INVALID_IAP_RECEIPT",
                                                          "ERR_EXCHANGE_NOT_IAP",
                                                          "ERR_EXCHANGE_NOT_FOUND",
                                                          "ERR_EXCHANGE_SOLD_OUT"};
  // The strings are compared by content. An empty status, which stands for a reply without one, is
  // not in the list and so leaves the purchase pending.
  return std::find(kDefinitive.begin(), kDefinitive.end(), status) != kDefinitive.end();
}

bool TabbyIAPManager::Claim() {
  // The menu scene brings a copy each time it loads; the first one serves the run. The
  // staged start-up may reach a copy before its creation hook, so both ask.
  if (TabbyIAPManager* live = Instance(); live != nullptr) {
    if (live == this) return true;
    runtime().Destroy(gameObject());
    return false;
  }
  gInstance = platform::Ref<TabbyIAPManager>(this);
  runtime().KeepAcrossLoads(gameObject());
  return true;
}

void TabbyIAPManager::OnCreate() { Claim(); }

void TabbyIAPManager::OnDestroy() {
  // A copy that destroys itself also comes through here; the test keeps it from clearing the
  // reference to the live manager.
  if (Instance() == this) gInstance = {};
  ChildDict::OnDestroy();
}

void TabbyIAPManager::PreInit() { Claim(); }

void TabbyIAPManager::Init() {
  // listener_ doubles as the mark that Init has run. It is set before the store is looked up, so a
  // later Init does not try again even when no store was found.
  if (Instance() != this || listener_) return;
  platform::Log::Info("TabbyIAPManager - Initializing");
  listener_ = std::make_shared<Listener>(runtime().primaryQueueShared(), platform::Ref<TabbyIAPManager>(this));
  platform::StoreService* store = platform::StoreService::Current();
  if (store == nullptr) {
    OnInitializeFailed(platform::StoreInitFailure::PurchasingUnavailable);
    return;
  }
  store->Initialize(listener_, std::vector<std::string>(kProducts.begin(), kProducts.end()));
}

void TabbyIAPManager::OnInitialized(platform::StoreController& controller) {
  controller_ = &controller;
  status = IAPManagerStatus::Initialized;
  platform::Log::Info("TabbyIAPManager - Initialized complete!");
}

void TabbyIAPManager::OnInitializeFailed(platform::StoreInitFailure reason) {
  status = IAPManagerStatus::Failed;
  platform::Log::Info("TabbyIAPManager - Initialized failed! error: " + std::string(platform::NameOf(reason)));
}

void TabbyIAPManager::PurchaseItem(const std::string& id) {
  // The controller arrives only with OnInitialized, so a purchase tried during start-up or after a
  // failed one ends in the result box and never reaches the store.
  if (status != IAPManagerStatus::Initialized || controller_ == nullptr) {
    ShowFailure(kNotInitialized);
    return;
  }
  platform::Log::Info("TabbyIAPManager - Initiate purchase for exchange ID: " + id);
  // This records only what was started last. Receipts are forwarded under their own product id, so
  // a late delivery of another pack is not mixed up with it.
  exchangeID = id;
  controller_->InitiatePurchase(id);
}

// The entry is keyed by transaction id and starts with an empty sentOn, which marks it as not sent
// yet. The immediate forward does nothing while the client is not logged in; OnUpdate then picks
// the entry up.
void TabbyIAPManager::ProcessPurchase(const platform::StorePurchase& purchase) {
  platform::Log::Info("TabbyIAPManager - purchase succeeded: " + purchase.productID);
  // A redelivery of one already on its way stays as it is.
  unsettled_.try_emplace(purchase.transactionID, Unsettled{purchase, {}, {}});
  ForwardUnsettled();
}

// Nothing in unsettled_ changes here: a purchase gets an entry only when the store delivers it
// through ProcessPurchase.
void TabbyIAPManager::OnPurchaseFailed(const std::string& productID, platform::StorePurchaseFailure reason) {
  const std::string name(platform::NameOf(reason));
  platform::Log::Info("TabbyIAPManager - purchase failed - reason: " + nlohmann::json(name).dump() + " (" + productID +
                      ")");
  ShowFailure(name);
}

// Polling on each update is what notices a new login. It sends nothing twice, since entries
// already sent on the current socket are skipped.
void TabbyIAPManager::OnUpdate() {
  if (Instance() == this) ForwardUnsettled();
}

void TabbyIAPManager::ForwardUnsettled() {
  net::NetworkController* network = net::NetworkController::Instance();
  if (network == nullptr || !network->IsConnectedAndAuthorized()) return;
  const std::string& session = network->authorizedSocketID();
  for (auto& [transaction, entry] : unsettled_) {
    // An entry sent on socket "A" is skipped while "A" lasts. After a new login on "B" it is sent
    // again and its request id replaced, so a late reply to the request from "A" no longer finds
    // it.
    if (entry.sentOn == session) continue;
    entry.sentOn = session;
    entry.requestID = network->_RequestExchangeCurrency(entry.purchase.productID, entry.purchase.receipt);
  }
}

bool TabbyIAPManager::OnExchangeReply(const model::ResponseExchangeCurrency& reply) {
  // Entries not sent yet hold an empty request id, so an empty id in a reply must not get as far
  // as the search, where it would match one of them.
  if (!reply.requestID || reply.requestID->empty()) return false;
  const auto it = std::find_if(unsettled_.begin(), unsettled_.end(), [&reply](const auto& entry) {
    return entry.second.requestID == *reply.requestID;
  });
  if (it == unsettled_.end()) return false;
  const std::string status = reply.responseStatus.value_or("");
  if (!IsDefinitiveAnswer(status)) {
    // Kept: it goes again after the next login, or at the next start. Nothing failed
    // for good, so the player is told it is pending, not that it failed.
    platform::Log::Warning("TabbyIAPManager - the server did not settle a purchase: " + status);
    if (auto* box = toolkit::UIScreenManager::Get<PurchaseCompletedScreen>()) {
      box->SetupPendingPurchase(status);
      toolkit::UIScreenManager::PushScreen(box);
    }
    return true;
  }
  // The purchase is copied first, because erasing the entry destroys it and both the confirmation
  // and the event below still need its ids.
  const platform::StorePurchase purchase = it->second.purchase;
  unsettled_.erase(it);
  // Refused receipts are confirmed as well as credited ones; otherwise the store would deliver
  // them again at each start, only for the same answer.
  if (controller_ != nullptr) controller_->ConfirmPendingPurchase(purchase.transactionID);
  if (status == kSuccess) StoreAnalytics::Log("complete_item_purchase", {{"exchange_id", purchase.productID}});
  // Credited before: the coins are there, nothing failed.
  return status == kDuplicateReceipt;
}

}  // namespace lobby
