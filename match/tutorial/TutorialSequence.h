#pragma once
// TutorialSequence: a practice lesson: its direct children are the slides, in order,
// each holding the piece markers of its position and the indicators of the squares a
// move may go to. Setting a slide up reconciles the board with its markers (pieces
// that already stand right stay put), and the player is to move. The arrow keys step
// through the slides either way.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace match {

class TutorialMoveIndicator;

class TutorialSequence : public platform::Component {
 public:
  int CurrentSlide = 0;
  platform::Ref<platform::GameObject> CurrentSlideGO;
  std::vector<platform::Ref<TutorialMoveIndicator>> AllowedMoves;

  void OnStart() override;
  void OnUpdate() override;

  void StartSequence() { ShowSlide(0); }
  platform::GameObject* GetSlide(int slideNum) const;
  void ShowSlide(int slideNum);
  void SetupSlide(platform::GameObject* slide);
};

}  // namespace match
