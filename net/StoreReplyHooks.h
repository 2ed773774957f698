#pragma once
// What the replies tell the store: a purchase the server refused. Every call does
// nothing until the lobby implements it.
#include <string>

namespace net {

class StoreReplyHooks {
 public:
  virtual ~StoreReplyHooks() = default;
  virtual void PurchaseFailed(const std::string& /*status*/) {}
};

}  // namespace net
