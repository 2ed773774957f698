#pragma once
// ChangeUserNameScreen: a new name for the player, opened by the main menu's profile
// button. A name of 3 to 19 characters (UTF-16 code units, as typed) goes to the
// server, whose answer the reply handler shows.
#include <cstddef>

#include "toolkit/screens/UIScreen.h"

namespace lobby {

class ChangeUserNameScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kBadLength = "Your new name must be between 3-19 characters long";
  static constexpr std::size_t kMinLength = 3;
  static constexpr std::size_t kMaxLength = 19;

  void Init() override;

 protected:
  void OnShow() override;

 private:
  void Confirm();
};

}  // namespace lobby
