#pragma once
// TutorialBoard: the practice board. In a scene with the match's board, the match
// singleton and the move input but no match flow, it loads the pieces, faces white to
// the player and runs its lesson (a TutorialSequence below it): a move onto one of
// the slide's allowed squares plays, and 2 s later the next slide sets up. Moves
// between an accepted one and the next slide are ignored, so none skips a slide.
#include <array>
#include <memory>
#include <string>

#include "match/Move.h"
#include "platform/content/ContentHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "toolkit/content/ChessPieceSetBundle.h"

namespace match {

class ChessPiece;
class TutorialSequence;

class TutorialBoard : public platform::Component {
 public:
  static constexpr float kNextSlideSeconds = 2.0f;

  static TutorialBoard* Instance() { return instance_.get(); }

  platform::Ref<TutorialSequence> CurrentTutorial;
  // True from an accepted move until the next slide is set up; hides the hints.
  bool MoveCompleted = false;
  std::array<std::shared_ptr<toolkit::ChessPieceSetBundle>, 2> ChessPieceSets;
  platform::ContentHandle ChessPiecesHandle;

  void OnCreate() override { instance_ = this; }
  void OnStart() override;

  platform::Routine ChessPieceSets_Load(std::string whiteplayerskin, std::string blackplayerskin);
  // A move the tap input chose: played when its target square is allowed.
  void RequestMove(ChessPiece* cp, const Move& move, ChessPiece* target);
  platform::Routine NextSlide();
  void OnDependenciesLoaded(const toolkit::ChessPieceSetBundle& /*obj*/) {}

 private:
  void BeginTutorial();
  bool Allows(Square square) const;

  static inline platform::Ref<TutorialBoard> instance_;
};

}  // namespace match
