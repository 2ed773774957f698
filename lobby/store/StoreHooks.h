#pragma once
// What the store's replies tell the purchase screens: a receipt the store manager
// forwarded is settled by it; any other refused exchange is shown on the result box.
#include "net/StoreReplyHooks.h"

namespace lobby {

class StoreHooks : public net::StoreReplyHooks {
 public:
  bool ExchangeAnswered(const model::ResponseExchangeCurrency& reply) override;
  void PurchaseFailed(const std::string& status) override;
};

}  // namespace lobby
