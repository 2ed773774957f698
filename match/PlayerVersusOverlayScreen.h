#pragma once
// PlayerVersusOverlayScreen: the overlay of a running match: both players' names,
// colours and turn countdowns ("Player Top" the opponent, "Player Bottom" the local
// player), the pause button, the piece legend and the undo button.
#include <memory>

#include "platform/ui/Sprite.h"
#include "toolkit/screens/UIScreen.h"

namespace match {

class PlayerVersusOverlayScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kNoOpponentName = "PLAYER1";

  // The colour icons as the scene places them: white on top, black below.
  std::shared_ptr<const platform::Sprite> WhitePawn;
  std::shared_ptr<const platform::Sprite> BlackPawn;

  void Init() override;
  void Reset() override;

  void ShowPlayerOverlays(bool I_Am_White);
  void ShowUndoButton(bool active);
  // The match has ended: both countdowns stop where they stand.
  void StopCountdowns();
  // Closes the legend when it is open.
  void CheckAndCloseLegend();

 private:
  void ShowLegend(bool show);
  void SetColour(const char* panel, const std::shared_ptr<const platform::Sprite>& sprite);
  void SetActive(const char* child, bool active);
};

}  // namespace match
