/*
 * Turns the moves of a selected piece into markers taken from a pool. OnCreate builds the pool
 * from the template; without a template the pool stays empty and the other methods do nothing or
 * return nothing. AddPossibleDestination picks the colour before it spawns, then sets up the
 * marker completely.
 */
#include "match/PossibleDestinationManager.h"

#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/MoveInterface.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"

namespace match {

void PossibleDestinationManager::OnCreate() {
  if (platform::GameObject* prefab = PossibleDestinationPrefab.get()) {
    PossibleDestinations.emplace(*prefab, kPreallocated, &transform());
  } else {
    platform::Log::Error("PossibleDestinationManager: no marker template");
  }
}

void PossibleDestinationManager::ShowPossibleDestinations(const std::vector<Move>& movelist) {
  if (movelist.empty()) {
    HidePossibleDestinations();
    return;
  }
  for (const Move& move : movelist) AddPossibleDestination(move);
}

PossibleDestination* PossibleDestinationManager::AddPossibleDestination(const Move& move) {
  if (!move.TargetPosition.isWithinBounds() || !PossibleDestinations) return nullptr;
  platform::Color colour = kCapture;
  if (move.Type != MoveType::Eat) {
    // A move whose owner is gone counts as one that may not be made now, so it turns grey.
    const ChessPiece* owner = move.Owner.get();
    colour = owner != nullptr && MoveInterface::ThisPieceCanBeMoved(*owner) ? kMovable : kNotMovable;
  }
  PossibleDestination* marker = PossibleDestinations->Spawn();
  if (marker == nullptr) return nullptr;
  marker->SetColor(colour);
  marker->SetPosition(move.TargetPosition);
  // Restarts the pulse only after SetColor has given it the new base colour.
  marker->ResetAnimation();
  // Switched off, the markers still stand on their squares and taps there still move.
  const float scale = net::OuterGameOptions::ShowPossibleMoves ? 1.0f : 0.0f;
  // Set on each spawn, since a pooled marker may still carry the scale of an earlier use.
  marker->transform().SetLocalScale(platform::Vector3{scale, scale, scale});
  return marker;
}

void PossibleDestinationManager::HidePossibleDestinations() {
  if (PossibleDestinations) PossibleDestinations->HideAll();
}

std::vector<PossibleDestination*> PossibleDestinationManager::ShownDestinations() {
  std::vector<PossibleDestination*> shown;
  if (!PossibleDestinations) return shown;
  for (PossibleDestination* marker : PossibleDestinations->Components()) {
    // Tests the active switch and not the scale, so markers shrunk to zero are listed too.
    if (marker->gameObject().activeSelf()) shown.push_back(marker);
  }
  return shown;
}

}  // namespace match
