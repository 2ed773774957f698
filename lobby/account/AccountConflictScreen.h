#pragma once
// AccountConflictScreen: the new login already belongs to an account. Both accounts
// side by side (name, coins, boards, piece sets, friends); "CurrentAccount" keeps
// this one and takes the login over to it, "RegisteredAccount" switches to the other.
#include <string>

#include "model/Player.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class AccountConflictScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kTitle = "THERE SEEMS TO BE ANOTHER ACCOUNT REGISTERED WITH THIS {0} ACCOUNT";

  void Init() override;
  // Fills both columns for `otherPlayer`, the owner of the new vendor's login, and pushes the screen.
  void SetUp(model::Ref<model::Player> otherPlayer, const std::string& newVendor);
  void BindAccount(bool useCurrentAccount);

  const model::Ref<model::Player>& otherPlayer() const { return otherPlayer_; }

 private:
  void ShowColumn(const std::string& column, const model::Ref<model::Player>& player);

  model::Ref<model::Player> otherPlayer_;
};

}  // namespace lobby
