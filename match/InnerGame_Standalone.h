#pragma once
// InnerGame_Standalone: the match flow of a developer's stand-alone board: no server
// and no client model, the opening position set up here, both colours moved by
// taps in turn (white first) with the client move calculator as the only rules, and
// no end. Black's turns still ask the engine, whose answer finds no match and is dropped.
#include <string>

#include "match/InnerGame_Network.h"

namespace match {

class InnerGame_Standalone final : public InnerGame_Network {
 public:
  bool Override_ApplyOverride = false;
  std::string Override_ChessPieceSkin = "Persian";
  bool Override_IAmWhite = true;

  void OnStart() override;

  void DisplayNetworkType() override;
  // The argument is ignored: the board is always the opening position.
  platform::Routine Response_StartMatch(model::Ref<model::Match> match) override;
  // A legal move of the colour to move is played at once; true when it was.
  bool RequestMove(ChessPiece* cp, const Move& move, ChessPiece* target) override;
  void PromptMove(bool activeplayer);
};

}  // namespace match
