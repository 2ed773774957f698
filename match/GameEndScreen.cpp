/*
 * Shows how a match ended and what it earned. ShowGameEnd turns a state number into one of three
 * result containers and remembers it in shownState_, which ShowCoins reads to find the coin panel
 * to fill; AddRewards uses the same memory for coins that come later. The ad button leads through
 * WatchAd to WatchAdCallback, which sends the request, and MatchEndWatchAdReward tells the player
 * the answer. Reset forgets the state and unlocks the button, so coins arriving before the next
 * result are only logged.
 */
#include "match/GameEndScreen.h"

#include "match/GamePausedScreen.h"
#include "match/GameTextPrompt.h"
#include "match/PlayerVersusOverlayScreen.h"
#include "match/RewardedAds.h"
#include "model/Match.h"
#include "model/Player.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/util/NumberText.h"

namespace match {
namespace {

constexpr const char* kAdButton = "WatchAdsButton";
constexpr const char* kCoinText = "Text (TMP)";
constexpr const char* kRewardsStatus = "Rewards Status";

// The first "COINS" reward, or none.
model::Ref<model::GameCurrency> CoinsOf(const std::vector<model::Ref<model::GameCurrency>>& rewards) {
  for (const auto& reward : rewards) {
    // Null entries are skipped and amounts are not added up: COINS 50 followed by COINS 20 yields
    // the entry of 50.
    if (reward && reward->currencyType == "COINS") return reward;
  }
  return nullptr;
}

}  // namespace

// The pointer leads into static tables, so it stays valid for the whole run. Null stands for a
// state outside 1, 0 and -1; callers that pass a state from elsewhere have to check for it.
const GameEndScreen::Result* GameEndScreen::ResultOf(std::int32_t state) {
  // These strings are lookup paths and must match the scene's object names letter for letter. The
  // draw and defeat panels sit one level deeper than the victory panel.
  static constexpr Result kVictory{"Victory Screen Container", "Victory Screen Container/Coins Earned Conntainer",
                                   "easy_ai_victory"};
  static constexpr Result kDraw{"Draw Screen Container", "Draw Screen Container/Stalemate/Coins Earned Conntainer",
                                "easy_ai_draw"};
  static constexpr Result kDefeat{"Defeat Screen Container", "Defeat Screen Container/Defeat/Coins Earned Conntainer",
                                  "easy_ai_defeat"};
  switch (state) {
    case 1: return &kVictory;
    case 0: return &kDraw;
    case -1: return &kDefeat;
    default: return nullptr;
  }
}

void GameEndScreen::Init() {
  BindButton("Back2MainMenuButton", [this] { BackToMenu(); });
  BindButton(kAdButton, [this] { WatchAd(); });
  UIScreen::Init();
}

void GameEndScreen::Reset() {
  // These three states have a table entry, so the result needs no null check; the container itself
  // may still be absent.
  for (std::int32_t state : {1, 0, -1}) {
    if (platform::GameObject* container = Get(ResultOf(state)->container)) container->SetActive(false);
  }
  if (platform::GameObject* status = Get(kRewardsStatus)) status->SetActive(false);
  SetAdButtonClickable(true);
  shownState_.reset();
  Hide(false);
}

void GameEndScreen::ShowGameEnd(std::int32_t state, const std::vector<model::Ref<model::GameCurrency>>& rewards) {
  // The music stops, where the game has a sound service.
  if (toolkit::AudioSystem* sound = toolkit::AudioSystem::Instance()) sound->Stop("BGM");
  CloseDialogs();
  if (auto* overlay = toolkit::UIScreenManager::TryFind<PlayerVersusOverlayScreen>()) overlay->StopCountdowns();
  Show(false);
  const Result* result = ResultOf(state);
  // An unknown state leaves the screen shown with its containers and shownState_ as they were, and
  // no event is logged.
  if (result == nullptr) {
    platform::Log::Warning("GameEndScreen - no result for the state " + std::to_string(state));
    return;
  }
  for (std::int32_t other : {1, 0, -1}) {
    if (platform::GameObject* container = Get(ResultOf(other)->container)) container->SetActive(other == state);
  }
  // Must be set before ShowCoins, which finds its panel through this state.
  shownState_ = state;
  ShowCoins(rewards);

  // Without a logged-in player the event carries an empty player_id.
  const auto& player = net::OuterGameOptions::Player;
  platform::Analytics::Current().LogEvent(
      {result->event, {{"player_id", player ? player->_id.value_or("") : std::string()}}});
}

void GameEndScreen::CloseDialogs() {
  // A null screen fails the three casts, so the loop below also ends on an empty stack. It stops
  // at the first screen of another kind, and a dialog beneath that one stays.
  auto isDialog = [](const toolkit::UIScreen* screen) {
    return dynamic_cast<const GamePausedScreen*>(screen) != nullptr || dynamic_cast<const GameTextPrompt*>(screen) != nullptr ||
           dynamic_cast<const toolkit::GenericPopupScreen*>(screen) != nullptr;
  };
  while (isDialog(toolkit::UIScreenManager::CurrentScreen())) toolkit::UIScreenManager::PopScreen();
}

void GameEndScreen::AddRewards(const std::vector<model::Ref<model::GameCurrency>>& rewards) {
  if (!shownState_) {
    platform::Log::Warning("GameEndScreen - coins arrived with no result shown");
    return;
  }
  ShowCoins(rewards);
}

void GameEndScreen::ShowCoins(const std::vector<model::Ref<model::GameCurrency>>& rewards) {
  // 2 is a state without a result, so having nothing shown ends in the null return below.
  const Result* result = ResultOf(shownState_.value_or(2));
  if (result == nullptr) return;
  platform::GameObject* panel = Get(result->coinPanel);
  if (panel == nullptr) return;
  const model::Ref<model::GameCurrency> coins = CoinsOf(rewards);
  const std::string text = coins ? toolkit::NumberText::Format(coins->currencyAmount) : std::string();
  SetLabel(std::string(result->coinPanel) + "/" + kCoinText, text);
  // Rewards without coins hide the panel, even if an earlier call had filled it.
  panel->SetActive(coins != nullptr);
}

void GameEndScreen::RewardsNotCredited(const std::string& status) {
  SetLabel(kRewardsStatus, "Your coins could not be credited (" + status + ").");
  if (platform::GameObject* line = Get(kRewardsStatus)) line->SetActive(true);
}

void GameEndScreen::BackToMenu() {
  platform::Log::Info("Back");
  // The cached match is dropped before the load, so it is gone even if the menus fail to load.
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->ClearCachedMatchData();
  if (platform::Status status = runtime().LoadScene(kMenuScene); !status) {
    platform::Log::Error("GameEndScreen - cannot load the menus: " + status.message());
  }
}

void GameEndScreen::WatchAd() {
  platform::Log::Info("GameEndScreen - WatchAd");
  auto onError = [](const std::string& text) { Message("Unable to play ads! Error: " + text); };
  RewardedAds* ads = RewardedAds::Instance();
  if (ads == nullptr) {
    onError(kNoAdService);
    return;
  }
  // The ad may end after this screen is gone, so the callback holds a Ref and looks the screen up
  // again.
  platform::Ref<GameEndScreen> self(this);
  ads->ShowRewardedAds(
      [self] {
        if (GameEndScreen* screen = self.get()) screen->WatchAdCallback();
      },
      onError);
}

void GameEndScreen::WatchAdCallback() {
  platform::Log::Info("GameEndScreen - WatchAdCallback");
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::Match> match = model != nullptr ? model->match() : nullptr;
  if (!match) {
    Message("Failed to send request for match end watch ad due to error: ERR_MATCH_NOT_FOUND");
    return;
  }
  net::NetworkController* network = net::NetworkController::Instance();
  if (network == nullptr) {
    Message("Failed to send request for match end watch ad due to error: UNINITIALIZED");
    return;
  }
  platform::Log::Info("GameEndScreen - send request");
  // Locked before the request goes out, so a second press cannot ask twice for the same match. A
  // failed answer unlocks it.
  SetAdButtonClickable(false);
  network->_RequestMatchEndWatchAd(match->_id.value_or(""));
}

void GameEndScreen::MatchEndWatchAdReward(const model::ResponseMatchEndWatchAd& responseMatchEndWatchAd) {
  // A success without a reward record counts as a failure. After a real success the button stays
  // locked until Reset.
  if (responseMatchEndWatchAd.IsResponseSuccess() && responseMatchEndWatchAd.responseReward) {
    Message("Obtained " + std::to_string(responseMatchEndWatchAd.responseReward->currencyAmount) + " RaravUrozs!");
    return;
  }
  SetAdButtonClickable(true);
  Message("Failed to double coins due to error: " + responseMatchEndWatchAd.responseStatus.value_or(""));
}

void GameEndScreen::SetAdButtonClickable(bool clickable) {
  if (auto* button = Get<platform::Button>(kAdButton)) button->interactable = clickable;
}

void GameEndScreen::Message(const std::string& text) {
  if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) box->SetUp(text);
}

}  // namespace match
