/*
 * Passes account replies from the router on to the client model or the account hooks. Player data
 * from a successful reply updates the GameClientModel instance, if one exists; a refused name
 * becomes a message, and a refused login check goes to the account-binding hook.
 */
#include "net/AccountReplies.h"

#include <memory>
#include <string>

#include "model/response/ResponseCheckLogin.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/ReplyRouter.h"

namespace net {

void AccountReplies::Register(ReplyRouter& router, NetworkController& controller) {
  // The handlers that use this object share ownership of it, so it lives as long as they do; the
  // controller is held by reference and must outlive them.
  auto account = std::make_shared<AccountReplies>(controller);
  router.Register<model::ResponsePlayerGameData>(
      "account", [account](const auto& reply, bool) { account->_ResponsePlayerGameData(*reply); });
  router.Register<model::ResponseSetName>("account",
                                          [account](const auto& reply, bool) { account->_ResponseSetName(*reply); });
  // A refused check names nobody: it must not read as a login that belongs to no account.
  router.Register<model::ResponseCheckLogin>("account", [&controller](const auto& reply, bool ok) {
    if (ok) {
      controller._ResponseCheckLogin(*reply);
    } else {
      controller.hooks().account->AccountBindingOnCheckLoginFailed(reply->responseStatus.value_or(""));
    }
  });
}

void AccountReplies::_ResponsePlayerGameData(const model::ResponsePlayerGameData& reply) {
  // A missing status also stops here, although IsResponseSuccess would count it as success.
  if (reply.responseStatus != NetworkController::kSuccess) return;
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
}

void AccountReplies::_ResponseSetName(const model::ResponseSetName& reply) {
  const std::string status = reply.responseStatus.value_or("");
  if (status == NetworkController::kSuccess) {
    if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
    return;
  }
  // A code not listed below is shown unchanged; a missing status became empty above and shows
  // nothing.
  std::string text = status;
  if (status == "ERR_NAME_CONTAINS_PROFANITY") text = "Failed to set name as it contains vulgarities.";
  if (status == "ERR_NAME_NOT_ALPHANUMERIC") text = "Name can only contain alphanumeric characters.";
  if (!text.empty()) controller_.hooks().account->ShowMessage(text);
}

}  // namespace net
