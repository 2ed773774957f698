#pragma once
// The platform store's in-app purchases of consumable products. The game initialises
// the service once with its listener and product ids; the answer, every purchase and
// every failure arrive on the service's own thread. A purchase the listener keeps
// pending stays in the device's store, and is delivered again at the next
// initialisation, until the game confirms it.
//
//   service.Initialize(listener, {"pack_a", "pack_b"});
//   // later, on the service's thread:  listener->OnInitialized(controller)
//   controller.InitiatePurchase("pack_a");
//   // listener->ProcessPurchase(purchase) returns Pending; once the game's server
//   // has credited it:  controller.ConfirmPendingPurchase(purchase.transactionID)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class StorePurchaseFailure {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
std::string_view NameOf(StoreInitFailure reason);
std::string_view NameOf(StorePurchaseFailure reason);

enum class PurchaseProcessingResult { Complete, Pending };

struct StoreProduct {
  std::string productID;
  std::string title;
  std::int64_t priceCents = 0;
};

struct StorePurchase {
  std::string productID;
  std::string transactionID;
  std::string receipt;  // a secret: never logged
};

class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual std::vector<StoreProduct> Products() const = 0;
  virtual void InitiatePurchase(const std::string& productID) = 0;
  // The game has what the transaction paid for: the store forgets it.
  virtual void ConfirmPendingPurchase(const std::string& transactionID) = 0;
};

// Called on the service's thread only.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productID, StorePurchaseFailure reason) = 0;
  // The controller lives as long as the service.
  virtual void OnInitialized(StoreController& controller) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  virtual void Initialize(std::shared_ptr<StoreListener> listener, std::vector<std::string> consumableProductIDs) = 0;

  // The service of this run; null when the platform has none.
  static StoreService* Current();
  static void SetCurrent(StoreService* service);
};

}  // namespace platform
