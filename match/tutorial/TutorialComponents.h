#pragma once
// Makes the practice board's components known to scene descriptions:
//   "TutorialBoard"          CurrentTutorial (path to a TutorialSequence; default: the first below)
//   "TutorialSequence"       its children are the slides
//   "TutorialPiece"          Type ("PAWN" .. "KING"), Side (true = white)
//   "TutorialMoveIndicator"  EncourageSelect; children: the hand, then the floor mark
namespace platform {
class ComponentRegistry;
}

namespace match {

class TutorialComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace match
