#pragma once
// TutorialMainPage: the learning corner's hub, opened by the main menu's LEARN tile.
// The pieces menu is always open; the basics menu opens once the pawn lesson was
// opened, the reward once the en-passant lesson was. The reward asks the server for
// its exchange only while the player owns neither of its two items (owning either
// counts as having had it); the reward page opens in every case.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class TutorialMainPage : public toolkit::UIScreen {
 public:
  static constexpr const char* kPawnFlag = "Tutorial_PiecePawn";
  static constexpr const char* kEnPassantFlag = "Tutorial_BasicEnPassant";
  static constexpr const char* kRewardExchange = "TUTORIAL_REWARD";
  static constexpr const char* kRewardBoard = "crimson";
  static constexpr const char* kRewardPieces = "Siamese";

  void Init() override;

 protected:
  void OnGetFocus() override;

 private:
  void ShowLock(const std::string& button, bool unlocked);
  void Reward();
};

}  // namespace lobby
