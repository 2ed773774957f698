/*
 * Runs purchases from request to confirmation, with the listener's callbacks on the store's own
 * thread. InitiatePurchase marks the product as being bought and gets an answer from the dialog or
 * the mode; Answer turns it into a failure or into a stored purchase, which Deliver hands to the
 * listener. The purchase stays in pending_ and in the ledger until ConfirmPendingPurchase removes
 * it. mutex_ guards the state shared between the caller's thread and the store's, and the methods
 * ending in Locked expect it to be held.
 */
#include "platform/services/SandboxStore.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Uuid.h"
#include "platform/services/SandboxStoreDialog.h"

namespace platform {

std::optional<SandboxStore::Mode> SandboxStore::ModeNamed(std::string_view name) {
  if (name == "ask") return Mode::Ask;
  if (name == "approve") return Mode::Approve;
  if (name == "decline") return Mode::Decline;
  if (name == "cancel") return Mode::Cancel;
  if (name == "fail") return Mode::Fail;
  return std::nullopt;
}

SandboxStore::SandboxStore(std::filesystem::path ledger, std::vector<StoreProduct> catalogue, Mode mode)
    : ledger_(std::move(ledger)), catalogue_(std::move(catalogue)), mode_(mode) {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

// Defined here, where SandboxStoreDialog is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SandboxStore::~SandboxStore() = default;

void SandboxStore::LoadLocked() {
  // With no path the purchases live in memory only, and a file that does not open means starting
  // with none pending.
  if (ledger_.empty()) return;
  std::ifstream in(ledger_);
  if (!in) return;
  // Exceptions are off: text that is not JSON gives a discarded value, which is no object and so
  // takes the same branch as a file of the wrong shape.
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  if (!file.is_object() || !file.contains("pending") || !file["pending"].is_array()) {
    // Set aside, never overwritten: what it held can still be read by hand.
    std::filesystem::path aside = ledger_;
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(ledger_, aside, error);
    Log::Error("SandboxStore - the store file " + ledger_.string() + " does not read; kept as " + aside.string());
    return;
  }
  for (const auto& entry : file["pending"]) {
    if (!entry.is_object()) continue;
    StorePurchase purchase{entry.value("productID", ""), entry.value("transactionID", ""), entry.value("receipt", "")};
    // ConfirmPendingPurchase finds a purchase by this ID, so an entry without one is left out.
    if (!purchase.transactionID.empty()) pending_.push_back(std::move(purchase));
  }
}

// Writes the whole list each time. When that fails, the error is logged and the caller goes on:
// pending_ still holds the purchases for this run.
void SandboxStore::SaveLocked() const {
  if (ledger_.empty()) return;  // nowhere to keep them: this run only
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : pending_) {
    list.push_back({{"productID", p.productID}, {"transactionID", p.transactionID}, {"receipt", p.receipt}});
  }
  // A new file renamed over the old, so that a crash leaves one or the other whole.
  std::filesystem::path temporary = ledger_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << nlohmann::json{{"pending", list}}.dump(1);
    // Flushed before the check, so that a failed write shows in the stream while the old ledger is
    // still in place.
    out.flush();
    if (!out) {
      Log::Error("SandboxStore - cannot write " + temporary.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               error);
  std::filesystem::rename(temporary, ledger_, error);
  if (error) Log::Error("SandboxStore - cannot replace " + ledger_.string() + ": " + error.message());
}

void SandboxStore::Initialize(std::shared_ptr<StoreListener> listener, std::vector<std::string> consumableProductIDs) {
  thread_.Post([this, listener = std::move(listener), ids = std::move(consumableProductIDs)] {
    std::vector<StorePurchase> redeliver;
    {
      std::lock_guard lock(mutex_);
      listener_ = listener;
      if (mode_ == Mode::Fail) {
        listener->OnInitializeFailed(StoreInitFailure::PurchasingUnavailable);
        return;
      }
      offered_.clear();
      // Offers the products found in both lists, in the catalogue's order: a catalogue of A, B, C
      // and the IDs C, A give A, C. IDs the catalogue lacks are passed over.
      for (const auto& product : catalogue_) {
        if (std::find(ids.begin(), ids.end(), product.productID) != ids.end()) offered_.push_back(product);
      }
      if (offered_.empty()) {
        listener->OnInitializeFailed(StoreInitFailure::NoProductsAvailable);
        return;
      }
      initialized_ = true;
      // A copy, because a delivery can confirm its purchase and so erase from pending_ during the
      // loop below.
      redeliver = pending_;
    }
    // Called with mutex_ released, since the listener may call back into methods that lock it and
    // std::mutex is not recursive. It comes before the deliveries, so the listener has its
    // controller when the first purchase arrives.
    listener->OnInitialized(*this);
    for (const auto& purchase : redeliver) Deliver(purchase);
  });
}

std::vector<StoreProduct> SandboxStore::Products() const {
  std::lock_guard lock(mutex_);
  return offered_;
}

std::vector<StorePurchase> SandboxStore::PendingPurchases() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

// Refusals are posted rather than reported from inside this call, so the listener hears them on
// the store's thread like the other results.
void SandboxStore::InitiatePurchase(const std::string& productID) {
  std::optional<StoreProduct> product;
  {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(offered_.begin(), offered_.end(),
                                 [&productID](const StoreProduct& p) { return p.productID == productID; });
    if (!initialized_) {
      thread_.Post([this, productID] { Fail(productID, StorePurchaseFailure::PurchasingUnavailable); });
      return;
    }
    if (it == offered_.end()) {
      thread_.Post([this, productID] { Fail(productID, StorePurchaseFailure::ProductUnavailable); });
      return;
    }
    if (!purchasing_.empty()) {
      thread_.Post([this, productID] { Fail(productID, StorePurchaseFailure::ExistingPurchasePending); });
      return;
    }
    // Set before any answer can be given, since Answer ignores a product that is not named here.
    // Until it is cleared, further purchases are refused as ExistingPurchasePending.
    purchasing_ = productID;
    product = *it;
  }
  if (mode_ != Mode::Ask) {
    Answer(productID, mode_);
    return;
  }
  dialog_ = SandboxStoreDialog::Open(*product, [this, productID](bool approved) {
    Answer(productID, approved ? Mode::Approve : Mode::Cancel);
  });
  // No dialog means nobody will answer, so the purchase is ended here; otherwise purchasing_ would
  // stay set and block the later ones.
  if (!dialog_) Answer(productID, Mode::Fail);
}

void SandboxStore::Answer(const std::string& productID, Mode answer) {
  thread_.Post([this, productID, answer] {
    {
      std::lock_guard lock(mutex_);
      // The first answer clears purchasing_, so a repeated one finds no match and issues no second
      // receipt.
      if (purchasing_ != productID) return;
      // Cleared before the listener hears the result, so a new purchase started on hearing it is
      // not refused.
      purchasing_.clear();
    }
    switch (answer) {
      case Mode::Approve: break;
      case Mode::Decline: return Fail(productID, StorePurchaseFailure::PaymentDeclined);
      case Mode::Cancel: return Fail(productID, StorePurchaseFailure::UserCancelled);
      default: return Fail(productID, StorePurchaseFailure::Unknown);
    }
    StorePurchase purchase;
    purchase.productID = productID;
    purchase.transactionID = "sandbox-" + Uuid::NewV4();
    purchase.receipt = nlohmann::json{{"store", kStoreName},
                                      {"transactionID", purchase.transactionID},
                                      {"productID", productID}}
                           .dump();
    {
      // On the device first: whatever happens next, the purchase is not lost.
      std::lock_guard lock(mutex_);
      pending_.push_back(purchase);
      SaveLocked();
    }
    Log::Info("SandboxStore - charged nothing for " + productID + " (sandbox)");
    Deliver(purchase);
  });
}

void SandboxStore::Deliver(const StorePurchase& purchase) {
  std::shared_ptr<StoreListener> listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  if (!listener) return;
  // Any result other than Complete leaves the purchase pending, to be confirmed later by its
  // transaction ID or delivered again by the next Initialize. The lock is released by now because
  // confirming takes it again.
  if (listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
    ConfirmPendingPurchase(purchase.transactionID);
  }
}

void SandboxStore::Fail(const std::string& productID, StorePurchaseFailure reason) {
  std::shared_ptr<StoreListener> listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  if (listener) listener->OnPurchaseFailed(productID, reason);
}

void SandboxStore::ConfirmPendingPurchase(const std::string& transactionID) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&transactionID](const StorePurchase& p) { return p.transactionID == transactionID; });
  // An unknown or already confirmed ID changes nothing, and the file is not rewritten.
  if (it == pending_.end()) return;
  pending_.erase(it);
  SaveLocked();
}

void SandboxStore::Flush() {
  // On the store's own thread the wait would never end: the posted task could not start until the
  // current one returned.
  if (thread_.IsCurrent()) return;
  std::promise<void> done;
  thread_.Post([&done] { done.set_value(); });
  done.get_future().wait();
}

}  // namespace platform
