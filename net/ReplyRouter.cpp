/*
 * Keeps one handler per reply class and looks it up by the exact dynamic type, so a reply of a
 * class derived from a registered one finds no route.
 */
#include "net/ReplyRouter.h"

#include "platform/core/Log.h"

namespace net {

bool ReplyRouter::Add(std::type_index type, const std::string& typeName, const std::string& owner, Erased handle) {
  // emplace leaves an existing entry untouched, so the first owner keeps the class.
  const auto [it, added] = routes_.emplace(type, Entry{owner, std::move(handle)});
  if (!added) {
    platform::Log::Error("ReplyRouter - " + owner + " cannot handle " + typeName + ": " + it->second.owner +
                         " already does");
  }
  return added;
}

bool ReplyRouter::Route(const model::Ref<model::ResponseMessage>& reply, bool ok) const {
  if (!reply) return false;
  const auto it = routes_.find(typeid(*reply));
  if (it == routes_.end()) return false;
  it->second.handle(reply, ok);
  return true;
}

}  // namespace net
