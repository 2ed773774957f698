#pragma once
// TutorialMoveIndicator: a square of a practice slide a move may go to, and a hint
// over it: a pick-hint (EncourageSelect) shows while no piece is selected, a move-hint
// while one is; all hide from an accepted move until the next slide. Its first child
// is the pointing hand, its second the mark on the floor.
#include "match/Square.h"
#include "match/tutorial/TutorialMarkerGrid.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace match {

class TutorialMoveIndicator : public platform::Component {
 public:
  bool EncourageSelect = false;
  Square GridPosition;
  platform::Ref<platform::GameObject> HandIndicator;
  platform::Ref<platform::GameObject> FloorIndicator;

  void OnStart() override;
  void OnFixedUpdate() override;

  // Whether its start hook ran: only then does GridPosition name its square.
  bool Started() const { return started_; }

  static platform::Vector3 SnapToGrid(platform::Vector3 worldpos) { return TutorialMarkerGrid::SnapToGrid(worldpos); }

 private:
  void ReadSquare();

  bool started_ = false;
};

}  // namespace match
