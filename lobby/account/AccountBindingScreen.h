#pragma once
// AccountBindingScreen: binds another login (an e-mail address and password, or the
// social login) to the player's account. A binding runs as: this screen -> the
// social login or the e-mail form -> a check of the login with the server -> the
// conflict screen when the login belongs to another account -> a bind request (or a
// login to that other account) -> its login reply -> a message or the reward -> all
// binding screens closed.
//
// The new login's credentials wait under the "binding" keys until the server has
// answered; only a confirmed login moves them to the "login" keys, and the binding
// keys go once the outcome is known (an answer, a refusal, a lost connection, no
// answer in time, or the screen closed without one). A login reply that arrives
// while nothing is awaited (a reconnection's) is not taken for the binding's.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/GameCurrency.h"
#include "model/Player.h"
#include "platform/content/Texture.h"
#include "model/response/ResponseLogin.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class AccountBindingScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kBound = "Your account has successfully been binded.";
  static constexpr const char* kBoundWithReward =
      "Your account has successfully been binded and you have received a reward.";
  static constexpr const char* kAlreadyBound = "Error! Current account already binded with selected platform";
  static constexpr const char* kBindingFailed = "Error binding your account due to ";
  // The server's requests time out after 10 s; past this a binding is given up.
  static constexpr float kReplyPatienceSeconds = 15.0f;
  // The statuses a binding given up on reports.
  static constexpr const char* kNoAnswer = "ERR_TIMEOUT";
  static constexpr const char* kConnectionLost = "ERR_NETWORK_ERROR";

  enum class Awaiting { Nothing, CheckLogin, BindLogin, SwitchLogin };

  bool allowFacebook = true;
  bool allowEmail = true;
  // The platform names the player had when the last logout emptied them.
  std::optional<std::vector<std::string>> cachedLoginPlatform;
  // The player had received the binding reward when the screen was last shown.
  bool accountBinded = false;

  // The vendor being bound: "guest" until a binding starts, then "fb" or "username".
  const std::string& loginPlatform() const { return loginPlatform_; }
  Awaiting awaiting() const { return awaiting_; }

  void Init() override;
  void OnUpdate() override;

  void UpdateButtonVisibility();
  // Whether a binding is left to offer.
  bool CanShow();

  // The check-login reply: the player the login belongs to, or none.
  void OnResponseCheckLogin(const model::Ref<model::Player>& responsePlayerData);
  // A check-login reply that failed (a wrong password for a known address, a refused id).
  void OnCheckLoginFailed(const std::string& status);
  // Every login reply, after the client model took a successful one in.
  void OnResponseLogin(const model::ResponseLogin& responseLogin);

  void BindLogin(const model::Ref<model::Player>& registeredPlayer);
  void BindLogin(const std::string& userId, const std::string& userToken, const std::string& newVendor,
                 bool unbindPreviousPlayer);
  // Logs in to the account that the new login belongs to.
  void Login();
  // Empties the client's copy of the player's platforms; nothing is sent or stored.
  void Logout();

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void BindFacebook();
  void BindEmail();
  void CheckLogin(const std::string& vendor, const std::string& userId, const std::string& token);
  void Await(Awaiting what);
  // A binding that ended without success: the keys go, the message closes everything.
  void Fail(const std::string& status);
  // The reward's message and its picture on the purchase result box.
  static void ShowReward(const model::GameCurrency& reward);
  static std::shared_ptr<const platform::Sprite> RewardPicture(const model::GameCurrency& reward);
  void Succeed();
  // The "binding" keys of every vendor go.
  static void ForgetBinding();
  static void CloseWithEverythingAbove();
  static void Message(const std::string& text, std::function<void()> ok = {});

  std::string loginPlatform_ = "guest";
  Awaiting awaiting_ = Awaiting::Nothing;
  double awaitingSince_ = 0.0;
  std::string awaitingSocket_;  // the logged-in connection the request went out on
};

}  // namespace lobby
