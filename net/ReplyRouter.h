#pragma once
// ReplyRouter: who handles which server reply. Each feature (the lobby, the match,
// the store, friends, the account) registers the reply classes it owns when the
// network controller is created; the controller's connection hands every reply that
// is not a login reply to Route, on the main thread. A class has one owner: a second
// registration is refused with a line, so two features never split one reply.
//
// The road of a reply: socket thread -> ServerConnection (queued to the main thread,
// dropped when its client was replaced) -> NetworkController::HandleResponseMessage
// (maintenance, failure line) -> Route -> the owning feature's handler, which updates
// the client model and tells its feature's hooks. A match's moves and ends are the
// exception: MatchReplies hands them, untouched, to the match layer's session, which
// owns the match record while a match plays and plays them one at a time (see
// match/MatchSession.h, also for the road of a tap).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "model/response/ResponseMessage.h"

namespace net {

class ReplyRouter {
 public:
  template <class Reply>
  using Handler = std::function<void(const model::Ref<Reply>& reply, bool ok)>;

  // `owner` names the feature in lines; false when the class already has an owner.
  template <class Reply>
  bool Register(const std::string& owner, Handler<Reply> handler) {
    return Add(typeid(Reply), std::string(Reply::kTypeName), owner, [handler = std::move(handler)](const model::Ref<model::ResponseMessage>& r, bool ok) {
      handler(std::static_pointer_cast<Reply>(r), ok);
    });
  }

  // The reply to its owner by its dynamic class; false when no feature owns it.
  bool Route(const model::Ref<model::ResponseMessage>& reply, bool ok) const;
  // The feature owning a class; empty when none.
  template <class Reply>
  std::string OwnerOf() const {
    const auto it = routes_.find(typeid(Reply));
    return it == routes_.end() ? std::string() : it->second.owner;
  }

 private:
  using Erased = std::function<void(const model::Ref<model::ResponseMessage>&, bool ok)>;
  struct Entry {
    std::string owner;
    Erased handle;
  };
  bool Add(std::type_index type, const std::string& typeName, const std::string& owner, Erased handle);

  std::unordered_map<std::type_index, Entry> routes_;
};

}  // namespace net
