#pragma once
// GameClientModel: the client's copy of the server's state, one component kept
// across scene loads and reached through Instance(). It owns the scheme of login
// keys in the device storage (LoginKeys), the listeners of the "PlayerUpdated"
// message and the queue of match replies the match scene plays one at a time.
// Main thread only.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/ResponseMessage.h"
#include "net/LoginKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace net {

class GameClientModel : public platform::Component {
 public:
  // Kept for their names; nothing reads them.
  static constexpr std::string_view LoginUserIdKey = "player.login.uid";
  static constexpr std::string_view LoginTokenKey = "player.login.token";
  static constexpr std::string_view LoginVendorKey = LoginKeys::kLoginVendorKey;

  // The live model; null before the first one is created and after it is destroyed.
  static GameClientModel* Instance();

  // --- hooks ---
  void OnCreate() override;
  void OnDestroy() override;

  // --- "PlayerUpdated" receivers ---
  // A non-null object is appended (twice added, twice told); remove takes the first entry.
  void AddPlayerListener(platform::GameObject* gObj);
  void RemovePlayerListener(platform::GameObject* gObj);
  std::size_t PlayerListenerCount() const { return OnPlayerUpdated.size(); }

  // --- match replies, oldest first; drained one per frame by the reply pump ---
  void AddResponseMatchActionToQueue(model::Ref<model::ResponseMessage> response);
  void AddResponseMatchEndToQueue(model::Ref<model::ResponseMessage> response);
  void AddResponseBotMatchEndToQueue(model::Ref<model::ResponseMessage> response);
  int GetResponseMatchActionsCount() const { return static_cast<int>(responseMatchActions.size()); }
  // Null when the queue is empty.
  model::Ref<model::ResponseMessage> GetAndRemoveFirstResponseMatchAction();

  // --- login keys (see LoginKeys); without device storage they read as empty and
  // store nothing, with an error line ---
  std::string GetPrefKeyByVendor(std::string_view keyType, std::string_view vendor, std::string_view type) const;
  std::string GetUserIdPrefKeyByVendor(std::string_view vendor, std::string_view type) const;
  std::string GetTokenPrefKeyByVendor(std::string_view vendor, std::string_view type) const;
  void SaveLoginData(std::string_view vendor, std::string_view userId, std::string_view token,
                     std::string_view type);
  std::string GetCurrentVendor() const;
  std::string GetUserIdByVendor(std::string_view vendor, std::string_view type) const;
  std::string GetUserTokenByVendor(std::string_view vendor, std::string_view type) const;

 private:
  // The vendor of the last login: the login platform, lower-cased.
  void SaveCurrentVendor(std::string_view lastLoginPlatform);
  // The scheme over the device storage of this run; nullopt (logged) without one.
  std::optional<LoginKeys> Keys() const;

  std::vector<platform::Ref<platform::GameObject>> OnPlayerUpdated;
  std::deque<model::Ref<model::ResponseMessage>> responseMatchActions;
};

}  // namespace net
