/*
 * Holds the process-wide pointer to the current store service and turns the failure enums into
 * text. The pointer is atomic, so one thread may set it while another reads it.
 */
#include "platform/services/StoreService.h"

#include <atomic>

namespace platform {
namespace {
// Not owned: replacing it deletes nothing, so whoever sets a service must clear or replace the
// pointer before destroying it.
std::atomic<StoreService*> gCurrent{nullptr};
}  // namespace

StoreService* StoreService::Current() { return gCurrent.load(); }
void StoreService::SetCurrent(StoreService* service) { gCurrent.store(service); }

std::string_view NameOf(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown: return "AppNotKnown";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
  // default, so compilers can warn when a new enumerator lacks a case.
  return "Unknown";
}

std::string_view NameOf(StorePurchaseFailure reason) {
  switch (reason) {
    case StorePurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StorePurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
    case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
    case StorePurchaseFailure::SignatureInvalid: return "SignatureInvalid";
    case StorePurchaseFailure::UserCancelled: return "UserCancelled";
    case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
    case StorePurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
    case StorePurchaseFailure::Unknown: return "Unknown";
  }
  return "Unknown";
}

}  // namespace platform
