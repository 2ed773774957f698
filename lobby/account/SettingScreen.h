#pragma once
// SettingScreen: the player's settings and account, opened from the main menu. The
// settings live in the device's key-value store and take effect at once: the move
// hints on OuterGameOptions (the match's destination markers read it), the two
// volumes on the sound service's "SFX" and "BGM" channels. They are applied when the
// menu scene starts, before the screen is ever opened. It also shows the account's
// name and id, opens the binding, and logs out.
#include <string>

#include "toolkit/screens/UIScreen.h"

namespace lobby {

class SettingScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kShowPossibleMovesKey = "showpossibleMoves";
  static constexpr const char* kSfxVolumeKey = "SFXVolume";
  static constexpr const char* kBgmVolumeKey = "BGMVolume";
  static constexpr const char* kAllPlatformsBound = "Your account is already binded to all platforms.";
  static constexpr const char* kLogoutQuestion = "Are you sure you want to log out?";

  void Init() override;
  // The account's name and id, and which of the binding and logout buttons show.
  void UpdateUI();

 protected:
  void OnGetFocus() override;

 private:
  void ToggleShowPossibleMoves();
  void ShowCheckmark();
  // The stored volume onto the slider and its channel; released: stored, applied, heard.
  void BindVolume(const std::string& slider, const char* key, const std::string& channel);
  void OpenBinding();
  void AskLogout();
};

}  // namespace lobby
