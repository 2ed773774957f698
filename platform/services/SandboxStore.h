#pragma once
// SandboxStore: the platform store of desktop builds, a sandbox that charges nothing
// and says so. It sells the products of its catalogue, asks the person at the window
// in a dialog of its own before each purchase (or answers by itself in the other
// modes), and issues receipts the stand-in game server checks:
//   {"store": "Sandbox", "transactionID": "...", "productID": "..."}
// A transaction the game keeps pending is written to the device's store file before
// the game hears of it, stays there until the game confirms it, and is delivered
// again at the next initialisation. Callbacks run on the store's own thread.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ServiceThread.h"
#include "platform/services/StoreService.h"

namespace platform {

class SandboxStoreDialog;

class SandboxStore final : public StoreService, public StoreController {
 public:
  // Ask: the dialog decides. Approve, Decline (payment declined), Cancel (the buyer
  // cancelled): at once, no dialog. Fail: the store's set-up fails.
  enum class Mode { Ask, Approve, Decline, Cancel, Fail };
  static constexpr const char* kStoreName = "Sandbox";
  // "ask", "approve", "decline", "cancel", "fail"; nullopt for anything else.
  static std::optional<Mode> ModeNamed(std::string_view name);

  SandboxStore(std::filesystem::path ledger, std::vector<StoreProduct> catalogue, Mode mode);
  ~SandboxStore() override;

  void Initialize(std::shared_ptr<StoreListener> listener, std::vector<std::string> consumableProductIDs) override;
  std::vector<StoreProduct> Products() const override;
  // Main thread (the dialog is a scene object).
  void InitiatePurchase(const std::string& productID) override;
  void ConfirmPendingPurchase(const std::string& transactionID) override;

  // The transactions the store file holds as pending.
  std::vector<StorePurchase> PendingPurchases() const;
  // Returns once everything posted to the store's thread before the call has run.
  void Flush();
  // The dialog's answer (also what Approve, Decline and Cancel give at once).
  void Answer(const std::string& productID, Mode answer);

 private:
  void Deliver(const StorePurchase& purchase);
  void Fail(const std::string& productID, StorePurchaseFailure reason);
  void SaveLocked() const;
  void LoadLocked();

  const std::filesystem::path ledger_;
  const std::vector<StoreProduct> catalogue_;
  const Mode mode_;

  mutable std::mutex mutex_;  // everything below
  std::vector<StoreProduct> offered_;
  std::vector<StorePurchase> pending_;
  std::shared_ptr<StoreListener> listener_;
  bool initialized_ = false;
  std::string purchasing_;  // the product being bought; empty when none

  std::unique_ptr<SandboxStoreDialog> dialog_;  // main thread only
  ServiceThread thread_{"SandboxStore"};     // last: joined before the rest goes
};

}  // namespace platform
