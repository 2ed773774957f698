/*
 * Fills a component registry with the match scene's classes, each under a text name, so that code
 * holding only the name can reach the type. A Field call chained to a class adds one of its
 * members under a text name in the same way. The tutorial's types are added at the end through
 * their own Register, so one call here covers both groups.
 */
#include "match/MatchComponents.h"

#include "match/BoardTile.h"
#include "match/ChessAIModule.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/GameEndScreen.h"
#include "match/GamePausedScreen.h"
#include "match/GameTextPrompt.h"
#include "match/InnerGame_Network.h"
#include "match/InnerGame_Standalone.h"
#include "match/MoveInterface.h"
#include "match/PawnPromotion.h"
#include "match/PlayerVersusOverlayScreen.h"
#include "match/PossibleDestination.h"
#include "match/PossibleDestinationManager.h"
#include "match/TESTController.h"
#include "match/WaitForOpponentOverlay.h"
#include "match/tutorial/TutorialComponents.h"
#include "platform/ui/Sprite.h"

namespace match {

// Nothing is stored on this side: the entries go straight into the registry passed in, which makes
// the caller responsible for how long they live.
void MatchComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<ChessBoard>("ChessBoard");
  // Each Field belongs to the Register call it is chained to, so a new field must go before that
  // statement's semicolon. The compiler checks the member pointer but not the text: renaming a
  // member breaks the build here, while a misspelt name in quotes compiles.
  registry.Register<ChessAIModule>("ChessAIModule")
      .Field("WarmUpThinkingTime", &ChessAIModule::WarmUpThinkingTime)
      .Field("ThinkingTime", &ChessAIModule::ThinkingTime)
      .Field("SearchDepthOverride", &ChessAIModule::SearchDepthOverride)
      .Field("HoldMinimumThinkTime", &ChessAIModule::HoldMinimumThinkTime);
  // The leading underscores are part of the registered names, which match the member names letter
  // for letter.
  registry.Register<BoardTile>("BoardTile")
      .Field("_GridPositionX", &BoardTile::_GridPositionX)
      .Field("_GridPositionY", &BoardTile::_GridPositionY);
  // A class without a Field call is known by its name alone; none of its members is registered
  // here.
  registry.Register<ChessPiece>("ChessPiece");
  registry.Register<ChessMatch>("ChessMatch")
      .Field("ChessLegendSprites", &ChessMatch::ChessLegendSprites)
      .Field("ParticleEffect_EatPiece", &ChessMatch::ParticleEffect_EatPiece)
      .Field("ParticleEffect_CheckThreat", &ChessMatch::ParticleEffect_CheckThreat)
      .Field("ParticleEffect_PromotePawn", &ChessMatch::ParticleEffect_PromotePawn)
      .Field("ChessPiecePrefab", &ChessMatch::ChessPiecePrefab)
      .Field("ProgressBar", &ChessMatch::ProgressBar);
  // The in-match screens.
  registry.Register<PlayerVersusOverlayScreen>("PlayerVersusOverlayScreen");
  registry.Register<GamePausedScreen>("GamePausedScreen");
  registry.Register<GameTextPrompt>("GameTextPrompt");
  registry.Register<PawnPromotion>("PawnPromotion");
  registry.Register<WaitForOpponentOverlay>("WaitForOpponentOverlay");
  registry.Register<GameEndScreen>("GameEndScreen");
  registry.Register<InnerGame_Network>("InnerGame_Network");
  registry.Register<InnerGame_Standalone>("InnerGame_Standalone")
      .Field("Override_ApplyOverride", &InnerGame_Standalone::Override_ApplyOverride)
      .Field("Override_ChessPieceSkin", &InnerGame_Standalone::Override_ChessPieceSkin)
      .Field("Override_IAmWhite", &InnerGame_Standalone::Override_IAmWhite);
  registry.Register<TESTController>("TESTController");
  registry.Register<MoveInterface>("MoveInterface").Field("SelectedPieceHighlight", &MoveInterface::SelectedPieceHighlight);
  registry.Register<PossibleDestinationManager>("PossibleDestinationManager")
      .Field("PossibleDestinationPrefab", &PossibleDestinationManager::PossibleDestinationPrefab);
  registry.Register<PossibleDestination>("PossibleDestination");
  // The tutorial's types go into the same registry, so their names share one set with those above
  // and should differ from them.
  TutorialComponents::Register(registry);
}

}  // namespace match
