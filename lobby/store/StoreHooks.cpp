/*
 * Forwards exchange replies and purchase failures to TabbyIAPManager; without a manager instance a
 * reply counts as not handled.
 */
#include "lobby/store/StoreHooks.h"

#include "lobby/store/TabbyIAPManager.h"

namespace lobby {

bool StoreHooks::ExchangeAnswered(const model::ResponseExchangeCurrency& reply) {
  TabbyIAPManager* store = TabbyIAPManager::Instance();
  return store != nullptr && store->OnExchangeReply(reply);
}

void StoreHooks::PurchaseFailed(const std::string& status) { TabbyIAPManager::ShowFailure(status); }

}  // namespace lobby
