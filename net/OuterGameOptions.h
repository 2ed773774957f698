#pragma once
// OuterGameOptions: what the lobby hands to the match scene and back, as statics
// that live for the run; and the component, kept across scene loads, that holds the
// last player record ("PlayerUpdated") and the analytics service's readiness.
#include <optional>
#include <string>

#include "model/Player.h"
#include "platform/core/Component.h"

namespace net {

class OuterGameOptions : public platform::Component {
 public:
  // The player's display name as the main screen last set it.
  static inline std::string PlayerUserName = "USERNAME123";
  // The next match is against the built-in engine.
  static inline bool VersusAI = false;
  // "EASY", "MEDIUM" or "HARD" against the engine; "HUMAN" against a player.
  static inline std::string DifficultyLevel = "EASY";
  static inline std::string SelectedSkinName = "Persian";
  static inline std::string SelectedBoardName = "Forest";
  // The sprite names of the chosen piece set's and board's pictures; none until a
  // selection screen sets them.
  static inline std::optional<std::string> SelectedSkinSprite;
  static inline std::optional<std::string> SelectedBoardSprite;
  // The last player record received through "PlayerUpdated".
  static inline model::Ref<model::Player> Player;
  // Screen to open when the lobby scene starts again after a match; empty: the main screen.
  static inline std::string ScreenToReturnToFromInnerGame;
  static inline bool ShowPossibleMoves = true;

  // What the analytics service reports while its dependency check has not completed.
  static constexpr const char* kAnalyticsNotAvailable = "UnavailableOther";
  static constexpr const char* kAnalyticsAvailable = "Available";

  // The live component; null before the first is created.
  static OuterGameOptions* Instance();

  void OnCreate() override;
  void OnDestroy() override;

  // The "PlayerUpdated" receiver.
  void PlayerUpdated(model::Ref<model::Player> player);

  // Asks the server for the player's data through the network controller; without a
  // controller this sends nothing.
  void RequestPlayerData();

  // Called on the main thread when the analytics dependency check completes.
  void OnAnalyticsDependencyCheck(std::string status);
  const std::string& analyticsDependencyStatus() const { return analyticsDependencyStatus_; }

 private:
  std::string analyticsDependencyStatus_ = kAnalyticsNotAvailable;
};

}  // namespace net
