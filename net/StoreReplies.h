#pragma once
// The store's replies: the price list of currency exchanges, and an exchange's
// outcome (the coins and cats bought, or the refusal told to the store's hooks).
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponsePlayerCurrencyExchanges.h"

namespace net {

class NetworkController;
class ReplyRouter;

class StoreReplies {
 public:
  static void Register(ReplyRouter& router, NetworkController& controller);

  explicit StoreReplies(NetworkController& controller) : controller_(controller) {}
  void _ResponsePlayerCurrencyExchanges(const model::ResponsePlayerCurrencyExchanges& reply, bool ok);
  void _ResponseExchangeCurrency(const model::Ref<model::ResponseExchangeCurrency>& reply);

 private:
  NetworkController& controller_;
};

}  // namespace net
