#pragma once
// TabbyIAPManager: sells the six coin packs through the platform store and forwards
// each store receipt to the game server, which checks it and credits the coins. The
// store's callbacks arrive on its own thread and are handed to the main thread here.
//
// A purchase stays pending in the store until the server has answered its receipt
// for good: credited, already credited before (a receipt sent again), or refused as
// invalid. An answer that settles nothing (a time-out, a lost connection) leaves it
// pending; it is forwarded again once the client is logged in, and the store
// delivers whatever is still pending again at the next start. Each receipt goes with
// its own product's exchange id, whenever it was bought. One object, kept across
// scene loads; a copy that a reloaded menu brings destroys itself.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lobby/store/IAPManagerStatus.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "platform/services/StoreService.h"
#include "toolkit/ChildDict.h"

namespace lobby {

class TabbyIAPManager : public toolkit::ChildDict {
 public:
  static constexpr const char* kNotInitialized = "ERR_IAP_NOT_INITIALIZED";
  static constexpr const char* kDuplicateReceipt = "ERR_EXCHANGE_DUPLICATE_IAP_RECEIPT";
  // The store's products; each is also the exchange id of its coin pack.
  static constexpr std::array<const char*, 6> kProducts{"iap_wk_64_coins",   "iap_wk_320_coins",  "iap_wk_640_coins",
                                                        "iap_wk_1280_coins", "iap_wk_1920_coins", "iap_wk_3200_coins"};

  static TabbyIAPManager* Instance();
  // "Failed to purchase due to " + reason on the result box, pushed.
  static void ShowFailure(const std::string& reason);
  // The server's answers that settle a forwarded receipt for good.
  static bool IsDefinitiveAnswer(const std::string& status);

  IAPManagerStatus status = IAPManagerStatus::Initializing;
  // The offer of the purchase last started in this run.
  std::optional<std::string> exchangeID;

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void PreInit() override;
  void Init() override;

  void PurchaseItem(const std::string& exchangeID);

  // --- the store's callbacks, on the main thread ---
  void OnInitializeFailed(platform::StoreInitFailure reason);
  void ProcessPurchase(const platform::StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productID, platform::StorePurchaseFailure reason);
  void OnInitialized(platform::StoreController& controller);

  // The server's reply to an exchange request, matched to a forwarded receipt by its
  // request id; true when no failure is to be shown for it: a receipt the server had
  // already credited, or an answer that settles nothing (the purchase stays pending,
  // and the result box says so).
  bool OnExchangeReply(const model::ResponseExchangeCurrency& reply);

  // Purchases delivered by the store and not yet settled by the server.
  std::size_t unsettledCount() const { return unsettled_.size(); }

 private:
  // True when this is the run's manager; a copy destroys itself.
  bool Claim();
  class Listener;
  struct Unsettled {
    platform::StorePurchase purchase;
    // The login (authorised socket) it was last sent on: once per login.
    std::string sentOn;
    std::string requestID;  // of the last request that carried it
  };

  // Sends every unsettled receipt not yet sent on this login.
  void ForwardUnsettled();

  platform::StoreController* controller_ = nullptr;
  std::shared_ptr<Listener> listener_;
  // By transaction id.
  std::map<std::string, Unsettled> unsettled_;
};

}  // namespace lobby
