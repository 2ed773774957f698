#pragma once
// PurchaseServices: the platform's store and ad networks of this desktop build, made
// and installed for the run: the sandbox store, whose pending transactions live in the
// game's data folder, and the two stand-in ad networks, which play the game's own
// generated videos. They go before the runtime they draw in.
#include <filesystem>
#include <memory>

#include "platform/services/SandboxStore.h"
#include "platform/services/StandInAdNetwork.h"

namespace app {

class PurchaseServices {
 public:
  // ledger: the sandbox store's file of pending transactions.
  PurchaseServices(const std::filesystem::path& ledger, platform::SandboxStore::Mode mode);
  ~PurchaseServices();
  PurchaseServices(const PurchaseServices&) = delete;
  PurchaseServices& operator=(const PurchaseServices&) = delete;

  platform::SandboxStore& store() { return store_; }

 private:
  platform::SandboxStore store_;
  platform::StandInAdNetwork firstNetwork_;
  platform::StandInAdNetwork secondNetwork_;
};

}  // namespace app
