#pragma once
// The screens and the match flow that replies reach, one interface per feature; the
// lobby and match layers install their own (NetworkController::SetHooks). A feature
// left out keeps hooks that do nothing: the values stay in the client model and the
// match-flow routines end at once.
#include <memory>
#include <type_traits>

#include "net/AccountReplyHooks.h"
#include "net/FriendsReplyHooks.h"
#include "net/LobbyReplyHooks.h"
#include "net/MatchReplyHooks.h"
#include "net/StoreReplyHooks.h"

namespace net {

struct NetworkHooks {
  std::shared_ptr<LobbyReplyHooks> lobby;
  std::shared_ptr<AccountReplyHooks> account;
  std::shared_ptr<StoreReplyHooks> store;
  std::shared_ptr<FriendsReplyHooks> friends;
  std::shared_ptr<MatchReplyHooks> match;

  // One object serving several features: each feature it implements points to it.
  template <class T>
  static NetworkHooks Of(const std::shared_ptr<T>& all) {
    NetworkHooks hooks;
    if constexpr (std::is_base_of_v<LobbyReplyHooks, T>) hooks.lobby = all;
    if constexpr (std::is_base_of_v<AccountReplyHooks, T>) hooks.account = all;
    if constexpr (std::is_base_of_v<StoreReplyHooks, T>) hooks.store = all;
    if constexpr (std::is_base_of_v<FriendsReplyHooks, T>) hooks.friends = all;
    if constexpr (std::is_base_of_v<MatchReplyHooks, T>) hooks.match = all;
    return hooks;
  }

  // Every feature left out given hooks that do nothing.
  NetworkHooks WithDefaults() const {
    NetworkHooks hooks = *this;
    if (!hooks.lobby) hooks.lobby = std::make_shared<LobbyReplyHooks>();
    if (!hooks.account) hooks.account = std::make_shared<AccountReplyHooks>();
    if (!hooks.store) hooks.store = std::make_shared<StoreReplyHooks>();
    if (!hooks.friends) hooks.friends = std::make_shared<FriendsReplyHooks>();
    if (!hooks.match) hooks.match = std::make_shared<MatchReplyHooks>();
    return hooks;
  }
};

}  // namespace net
