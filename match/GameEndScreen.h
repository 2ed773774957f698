#pragma once
// GameEndScreen: the result of a match (victory, draw or defeat), the coins it won,
// the way back to the menus and the rewarded ad that doubles the coins. It is shown
// directly, not pushed, and stays until the player leaves the match scene.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/GameCurrency.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "toolkit/screens/UIScreen.h"

namespace match {

class GameEndScreen : public toolkit::UIScreen {
 public:
  static constexpr const char* kMenuScene = "AllScreens";
  // Shown after "Unable to play ads! Error: " while no ad manager lives.
  static constexpr const char* kNoAdService = "no ad service is available in this version of the game";

  void Init() override;
  void Reset() override;

  // state 1 victory, 0 draw, -1 defeat; any other changes no container. The result
  // stands alone over the board: the match's dialogs close and its countdowns stop.
  void ShowGameEnd(std::int32_t state, const std::vector<model::Ref<model::GameCurrency>>& rewards);
  // Coins that arrive after the result is shown: the shown result's coin panel.
  void AddRewards(const std::vector<model::Ref<model::GameCurrency>>& rewards);
  // The coins of the shown result could not be credited.
  void RewardsNotCredited(const std::string& status);

  // The rewarded ad was watched to its reward: asks the server to double the coins.
  void WatchAdCallback();
  void MatchEndWatchAdReward(const model::ResponseMatchEndWatchAd& responseMatchEndWatchAd);

  // The state last shown with a container; none before a result.
  std::optional<std::int32_t> shownState() const { return shownState_; }

 private:
  struct Result {
    const char* container;
    const char* coinPanel;
    const char* event;
  };
  static const Result* ResultOf(std::int32_t state);
  // The coin panel of the shown result, filled and shown when the rewards hold coins.
  void ShowCoins(const std::vector<model::Ref<model::GameCurrency>>& rewards);
  static void CloseDialogs();
  void BackToMenu();
  void WatchAd();
  void SetAdButtonClickable(bool clickable);
  static void Message(const std::string& text);

  std::optional<std::int32_t> shownState_;
};

}  // namespace match
