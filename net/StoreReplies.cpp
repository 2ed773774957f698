/*
 * Registers handlers that share one StoreReplies, kept alive by the routes themselves, and that
 * update the client model before the store's hooks hear of an exchange, so a hook finds the new
 * state there.
 */
#include "net/StoreReplies.h"

#include <memory>

#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/ReplyRouter.h"

namespace net {

void StoreReplies::Register(ReplyRouter& router, NetworkController& controller) {
  auto store = std::make_shared<StoreReplies>(controller);
  router.Register<model::ResponsePlayerCurrencyExchanges>(
      "store", [store](const auto& reply, bool ok) { store->_ResponsePlayerCurrencyExchanges(*reply, ok); });
  router.Register<model::ResponseExchangeCurrency>(
      "store", [store](const auto& reply, bool) { store->_ResponseExchangeCurrency(reply); });
}

void StoreReplies::_ResponsePlayerCurrencyExchanges(const model::ResponsePlayerCurrencyExchanges& reply, bool ok) {
  // A failed price list leaves the model as it was and tells no hook.
  if (GameClientModel* model = GameClientModel::Instance(); ok && model) model->UpdateWithResponsePlayerCurrencyExchange(reply);
}

void StoreReplies::_ResponseExchangeCurrency(const model::Ref<model::ResponseExchangeCurrency>& reply) {
  const bool ok = reply->responseStatus == NetworkController::kSuccess;
  if (GameClientModel* model = GameClientModel::Instance(); ok && model) model->UpdateWithResponseExchangeCurrency(reply);
  const bool settled = controller_.hooks().store->ExchangeAnswered(*reply);
  // A reply without a status counts as a failure too: if ExchangeAnswered returns false for it,
  // PurchaseFailed receives an empty string.
  if (!ok && !settled) controller_.hooks().store->PurchaseFailed(reply->responseStatus.value_or(""));
}

}  // namespace net
