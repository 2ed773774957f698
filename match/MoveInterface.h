#pragma once
// MoveInterface: the two-tap move input of the match scene. A tap on a piece selects
// it (raised, highlighted, its destinations marked); a tap on one of its
// destinations asks the match flow for the move. Any piece can be selected to see
// its moves; whether it may move now is the flow's to decide, and the input clears
// its own selection when the flow takes the move. The markers come from the move
// calculator; what may be sent is the prompt's (see MatchSession.h for the road).
#include <optional>
#include <vector>

#include "match/Move.h"
#include "match/Square.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace match {

class ChessPiece;

class MoveInterface : public platform::Component {
 public:
  platform::Ref<ChessPiece> CurrentlySelectedPiece;
  // Its first child carries the sprite whose colour says whether the piece may move.
  platform::Ref<platform::GameObject> SelectedPieceHighlight;
  // The selected piece's own moves (not the prompt's), none without a selection.
  std::optional<std::vector<Move>> CurrentlySelectedPiece_MoveList;

  // The scene's move input; null when there is none.
  static MoveInterface* Instance() { return instance_.get(); }

  // A piece may be moved now: its colour is to move, and either both sides play here
  // or it is the local player's turn.
  static bool ThisPieceCanBeMoved(const ChessPiece& cp);
  // A piece may be selected now: no move is being animated.
  static bool CanSelectPiece();

  void OnCreate() override;
  void OnStart() override;

  // A tap on a board square.
  void OnClicked(Square gridPosition);
  // Selects a piece, or none; lowerpiece lowers the piece selected before.
  void SetSelectedPiece(ChessPiece* piece, bool lowerpiece);

 private:
  void ColourHighlight(platform::Color colour);

  static inline platform::Ref<MoveInterface> instance_;
};

}  // namespace match
