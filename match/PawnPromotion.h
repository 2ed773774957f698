#pragma once
// PawnPromotion: the chooser of the piece a pawn becomes. Opened for the promotion
// move of one prompt, it submits that move once with the chosen piece; it has no
// cancel. A new prompt closes a chooser left open for an older one.
#include <cstdint>
#include <string>

#include "match/Move.h"
#include "model/codec/Types.h"
#include "toolkit/screens/UIScreen.h"

namespace match {

class ChessPiece;

class PawnPromotion : public toolkit::UIScreen {
 public:
  static constexpr std::int32_t kNoMove = -99;
  static constexpr float kShowPopScale = 1.2f;
  static constexpr float kPulseScale = 0.975f;
  static constexpr float kPulseSeconds = 0.2f;

  std::int32_t Cached_SelectedMoveID = kNoMove;

  void Init() override;
  void Reset() override;

  // The piece and the move are not needed: the index names the move in the prompt.
  void PromptSelectPiece(std::int32_t cachedSelectedMoveID, ChessPiece* cp, const Move& move);
  // Submits the kept move with `piecename` ("KNIGHT", "ROOK", "BISHOP", "QUEEN").
  void SelectReplacementPieceType(const std::string& piecename);
  void OnPrompt(const model::Text& promptID);

  const model::Text& openedForPrompt() const { return openedForPrompt_; }

 protected:
  float ShowPopScale() const override { return kShowPopScale; }

 private:
  model::Text openedForPrompt_;
};

}  // namespace match
