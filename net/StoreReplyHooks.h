#pragma once
// What the replies tell the store: every exchange's answer, and a purchase the server
// refused. Every call does nothing until the lobby implements it.
#include <string>

#include "model/response/ResponseExchangeCurrency.h"

namespace net {

class StoreReplyHooks {
 public:
  virtual ~StoreReplyHooks() = default;
  // Every exchange reply, after the model took a success; true when the store settled
  // it itself (a receipt it forwarded) and no failure is to be shown for it.
  virtual bool ExchangeAnswered(const model::ResponseExchangeCurrency& /*reply*/) { return false; }
  virtual void PurchaseFailed(const std::string& /*status*/) {}
};

}  // namespace net
