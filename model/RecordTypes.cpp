// The records of players, tables and matches, and the two match messages they hold.
// One line per class.
#include "model/GameCurrency.h"
#include "model/Mail.h"
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "model/MatchMove.h"
#include "model/MatchPlayer.h"
#include "model/MatchPlayerScore.h"
#include "model/Piece.h"
#include "model/Player.h"
#include "model/PlayerMatchStats.h"
#include "model/Table.h"
#include "model/TablePlayer.h"
#include "model/codec/TypeRegistry.h"
#include "model/config/Lobby.h"
#include "model/request/RequestMatchAction.h"
#include "model/response/ResponseMatchAction.h"

namespace model {

// Works on the same kind of registry as RegisterMessageTypes; a registry needs both calls to know
// both sets.
void RegisterRecordTypes(TypeRegistry& registry) {
  registry.Register<GameCurrency>();
  registry.Register<Lobby>();
  registry.Register<Mail>();
  registry.Register<Match>();
  registry.Register<MatchActionPrompt>();
  registry.Register<MatchMove>();
  // A nested class has a record name of its own, here ending in "MatchMove.InvalidMoveData", so it
  // gets its own line beside the outer class. Player's two nested records follow the same rule.
  registry.Register<MatchMove::InvalidMoveData>();
  registry.Register<MatchPlayer>();
  registry.Register<MatchPlayerScore>();
  registry.Register<Piece>();
  registry.Register<Player>();
  registry.Register<Player::LoginPlayer>();
  registry.Register<Player::TimeLimitedExchange>();
  registry.Register<PlayerMatchStats>();
  // The two match action messages are registered here and left out of RegisterMessageTypes, so
  // each class is registered from one place.
  registry.Register<RequestMatchAction>();
  registry.Register<ResponseMatchAction>();
  registry.Register<Table>();
  registry.Register<TablePlayer>();
}

}  // namespace model
