#pragma once
// InviteFriendsScreen: a mock-up list of sample players that talks to nobody and
// that no flow of the game opens. An online entry's click flips it between the add
// button and the invite mark with its cancel button.
#include <array>

#include "toolkit/screens/UIScreen.h"

namespace lobby {

class InviteFriendsScreen : public toolkit::UIScreen {
 public:
  static constexpr std::array<const char*, 13> kSampleNames = {
      "Whiskers", "Mittens", "Pumpkin", "Shadow", "Biscuit", "Tofu",  "Marble",
      "Pepper",   "Noodle",  "Saffron", "Clover", "Mochi",   "Juniper"};

  void Init() override;
  // Flips the entry that the pointer last selected.
  void Pressed();
};

}  // namespace lobby
