#include "match/MatchComponents.h"

#include "match/BoardTile.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "platform/ui/Sprite.h"

namespace match {

void MatchComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<ChessBoard>("ChessBoard");
  registry.Register<BoardTile>("BoardTile")
      .Field("_GridPositionX", &BoardTile::_GridPositionX)
      .Field("_GridPositionY", &BoardTile::_GridPositionY);
  registry.Register<ChessPiece>("ChessPiece");
  registry.Register<ChessMatch>("ChessMatch")
      .Field("ChessLegendSprites", &ChessMatch::ChessLegendSprites)
      .Field("ParticleEffect_EatPiece", &ChessMatch::ParticleEffect_EatPiece)
      .Field("ParticleEffect_CheckThreat", &ChessMatch::ParticleEffect_CheckThreat)
      .Field("ParticleEffect_PromotePawn", &ChessMatch::ParticleEffect_PromotePawn)
      .Field("ChessPiecePrefab", &ChessMatch::ChessPiecePrefab)
      .Field("ProgressBar", &ChessMatch::ProgressBar);
}

}  // namespace match
