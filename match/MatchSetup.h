#pragma once
// MatchSetup: the lobby's choices for one match, copied once when the match scene
// loads. A running match reads its session's copy; OuterGameOptions stays the store
// the lobby writes, and what it writes later changes no match already running.
#include <cstdint>
#include <optional>
#include <string>

namespace match {

struct MatchSetup {
  bool versusAI = false;
  std::string difficulty;
  std::string skinName;
  std::optional<std::string> skinSprite;
  std::string boardName;
  std::optional<std::string> boardSprite;
  // The colour code of the cached join request (0 random, 1 white, 2 black); 0 without one.
  std::int32_t colour = 0;

  // The lobby's choices as they stand now; the defaults for a board or piece set left unset.
  static MatchSetup FromLobby();
  // The running match's copy, or the lobby's choices where no match scene is loaded.
  static MatchSetup Current();
};

}  // namespace match
