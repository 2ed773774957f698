#pragma once
// PossibleDestinationManager: the pool of destination markers the move input
// shows for a selected piece: 20 made under the manager when it is created, more
// when a piece reaches further. A marker's colour tells a capture (red), a move of
// a piece that may move now (blue) and one that may not (grey).
#include <optional>
#include <vector>

#include "match/Move.h"
#include "match/PossibleDestination.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "toolkit/MonoSingleton.h"
#include "toolkit/util/GameObjectComponentPool.h"

namespace match {

class PossibleDestinationManager : public toolkit::MonoSingleton<PossibleDestinationManager> {
 public:
  static constexpr int kPreallocated = 20;
  // The cat theme's eye green: plain on the light and the dark squares alike.
  static constexpr platform::Color kMovable{0.45f, 0.82f, 0.3f, 1};
  static constexpr platform::Color kNotMovable{0.5f, 0.5f, 0.5f, 1};
  static constexpr platform::Color kCapture{1, 0, 0, 1};

  platform::Ref<platform::GameObject> PossibleDestinationPrefab;
  std::optional<toolkit::GameObjectComponentPool<PossibleDestination>> PossibleDestinations;

  void OnCreate() override;

  // Adds a marker for each move; an empty list hides them all. Markers shown
  // before stay: the caller hides them first.
  void ShowPossibleDestinations(const std::vector<Move>& movelist);
  // Null for a destination off the board.
  PossibleDestination* AddPossibleDestination(const Move& move);
  void HidePossibleDestinations();
  // The markers switched on, in pool order.
  std::vector<PossibleDestination*> ShownDestinations();
};

}  // namespace match
