// The in-match screens of the match scene as the game ships it: the player overlay,
// the pause screen, the resign prompt, the promotion chooser, the waiting overlay and
// the result screen, driven through their buttons on the manual clock with a
// recording match flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameContent.h"
#include "match/ChessAIModule.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/GameEndScreen.h"
#include "match/GamePausedScreen.h"
#include "match/GameTextPrompt.h"
#include "match/MatchComponents.h"
#include "match/MatchFlow.h"
#include "match/PawnPromotion.h"
#include "match/MatchSession.h"
#include "match/PlayerVersusOverlayScreen.h"
#include "match/RewardedAds.h"
#include "match/WaitForOpponentOverlay.h"
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "model/MatchPlayer.h"
#include "model/Player.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/NullAudioDevice.h"
#include "platform/render/MeshCache.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/services/StandInAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "toolkit/ChildDict.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace match {
namespace {

using platform::testing::StepUntil;
using Rewards = std::vector<model::Ref<model::GameCurrency>>;

// Records what the screens ask of the match flow.
class RecordingFlow : public MatchFlow {
 public:
  // As a fixture member this registers before the scene is loaded. The fixture registers it a
  // second time afterwards, because the scene's own flow has taken the place by then.
  RecordingFlow() { Register(this); }
  ~RecordingFlow() override { Unregister(this); }

  struct Sent {
    std::int32_t index;
    model::Text promotion;
    // Lets a whole list of sent moves be compared at once, by index and promotion name.
    bool operator==(const Sent&) const = default;
  };

  void DisplayNetworkType() override {}
  platform::Routine Response_StartMatch(model::Ref<model::Match>) override { co_return; }
  void InitAIMatch(std::int32_t, std::int32_t) override {}
  void SendConfirmedMoveToServer(std::int32_t moveIndex, const model::Text& promotion) override {
    sent.push_back({moveIndex, promotion});
  }
  void RequestLocalBotMove(const Move&, const model::Text&) override {}
  bool UndoMove() override {
    ++undos;
    return true;
  }
  // Counts the request before answering, so a refused restart is counted as well. A test picks the
  // answer through restartSucceeds.
  bool RestartMatch() override {
    ++restarts;
    return restartSucceeds;
  }
  void ResignLocalMatch() override { ++resigns; }

  std::vector<Sent> sent;
  int undos = 0;
  int restarts = 0;
  int resigns = 0;
  bool restartSucceeds = true;
};

class InGameScreensTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  // The order matters here. The options are written and the component types registered before the
  // scene loads, the client model is marked to survive the load, and the content catalogue must
  // have settled first. The recording flow and the player come last, once the scene's objects
  // exist.
  InGameScreensTest() {
    platform::Analytics::SetCurrent(&analytics_);
    net::OuterGameOptions::VersusAI = false;
    net::OuterGameOptions::DifficultyLevel = "EASY";
    net::OuterGameOptions::PlayerUserName = "TABBY";
    PrepareMatchScene(runtime_);
    model_ = &runtime_.CreateGameObject("GameClientModel").AddComponent<net::GameClientModel>();
    runtime_.KeepAcrossLoads(model_->gameObject());
    EXPECT_TRUE(StepUntil(runtime_, [] { return toolkit::ModManager::DefaultSettled(); }));
    // A scene with a single marker object takes the place of the menus, so a test can tell that
    // they were loaded by finding MenuMarker.
    runtime_.AddSceneSource("AllScreens", R"({"objects": [{"name": "MenuMarker"}]})");
    EXPECT_TRUE(runtime_.LoadScene("InnerGame").ok());
    Step(3);
    // The scene's own match flow registered itself when it was created; these tests
    // watch what the screens ask of a flow.
    MatchFlow::Register(&flow_);
    GivePlayer();
  }
  // The screen stack, the analytics pointer and the lobby options are static and outlive the
  // fixture. This body runs before the members are destroyed, so the pointer to analytics_ is
  // cleared while the object still exists.
  ~InGameScreensTest() override {
    toolkit::UIScreenManager::ResetScreenStack();
    platform::Analytics::SetCurrent(nullptr);
    net::OuterGameOptions::Player = nullptr;
    net::OuterGameOptions::VersusAI = false;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 0.4 s at 30 frames a second gives 12. Plain truncation
  // could give 11 when the float quotient falls just under 12.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // The same player object goes to the client model and to the lobby options. Its id "me" is the
  // one HoldMatch seats and the one the result events are expected to carry.
  void GivePlayer() {
    auto player = std::make_shared<model::Player>();
    player->_id = "me";
    player->playerBaseName = "TABBY";
    model_->UpdatePlayer(player);
    net::OuterGameOptions::Player = player;
  }
  // A match held by the client model, with the local player in seat 0 and, when
  // named, an opponent in seat 1.
  model::Ref<model::Match> HoldMatch(bool local, const model::Text& opponentName = std::nullopt) {
    auto match = std::make_shared<model::Match>();
    match->_id = "match-1";
    match->isLocalMatch = local;
    // The seat map and the player map have to agree: an id listed here needs a MatchPlayer with
    // the same seat number below. An opponent is therefore added to both maps or to neither.
    match->matchPlayerSeats = std::map<std::string, std::int32_t>{{"me", 0}};
    std::map<std::int32_t, model::Ref<model::MatchPlayer>> players;
    auto me = std::make_shared<model::MatchPlayer>();
    me->matchPlayerID = "me";
    me->matchPlayerSeat = 0;
    players[0] = me;
    if (opponentName) {
      auto other = std::make_shared<model::MatchPlayer>();
      other->matchPlayerID = "other";
      other->matchPlayerSeat = 1;
      other->matchPlayerName = opponentName;
      players[1] = other;
      (*match->matchPlayerSeats)["other"] = 1;
    }
    match->matchPlayers = std::move(players);
    match->matchActionPrompt = std::make_shared<model::MatchActionPrompt>();
    // The chooser for promotions remembers this id when it opens, and the prompt test compares
    // against it.
    match->matchActionPrompt->promptID = "prompt-1";
    // Online matches are installed through this call too. For the screens, isLocalMatch is what
    // tells the two kinds apart.
    model_->UpdateLocalAIMatchData(nullptr, match);
    return match;
  }

  // Under the screens' canvas, hidden objects included.
  platform::GameObject* Find(const std::string& path) const {
    // The canvas goes away with the match scene, so a lookup after the menus have loaded gives
    // null instead of failing.
    platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
    return canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, path) : nullptr;
  }
  // Looks at the whole chain of parents, so a container switched on inside a hidden screen counts
  // as inactive. A path that does not exist gives false as well, which is why
  // EveryScreenStartsHidden first asks the manager for the screen.
  bool Active(const std::string& path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  // Invokes the button's event directly, with no pointer or screen position involved. Tests can
  // thus press buttons on a screen that was never opened, as the resign tests do, or on one that
  // is already hidden. A failed ASSERT leaves only this helper, and the test itself goes on.
  void Click(const std::string& screen, const std::string& button) {
    platform::GameObject* root = Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    auto* found = toolkit::ChildDict::FindChild<platform::Button>(*root, button);
    ASSERT_NE(found, nullptr) << screen << "/" << button;
    found->onClick.Invoke();
  }
  // A missing object or label comes back as a text naming the path, so a comparison fails with a
  // readable message.
  std::string Text(const std::string& path) const {
    platform::GameObject* object = Find(path);
    const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
    return label != nullptr ? label->text() : "<no label at " + path + ">";
  }
  std::string BoxText() const { return Text("GenericPopupScreen/Panel/Generic Text"); }
  // Lists the stack from the bottom up: the screen pushed last is the last name.
  std::vector<std::string> StackNames() const {
    std::vector<std::string> names;
    for (toolkit::UIScreen* screen : toolkit::UIScreenManager::ScreenStack()) names.push_back(screen->gameObject().name());
    return names;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics_.events()) names.push_back(event.name);
    return names;
  }
  template <class T>
  static T& Screen() {
    T* screen = toolkit::UIScreenManager::Get<T>();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // The experience entry comes first on purpose of the checks: a panel that took the first reward
  // instead of the one of type COINS would show 30.
  static Rewards Coins(std::int64_t amount) {
    return {std::make_shared<model::GameCurrency>(model::GameCurrency::CurrencyType::EXP, "match", 30),
            std::make_shared<model::GameCurrency>(model::GameCurrency::CurrencyType::COINS, "match", amount)};
  }

  // Members are destroyed in reverse order, so the runtime, which the content system holds on to,
  // has to be declared before it.
  platform::Runtime runtime_{platform::Runtime::Options{SourceContent() / "scenes"}};
  platform::ContentSystem content_{runtime_, [] {
                                     platform::ContentSystem::Options options;
                                     options.builtinFolder = SourceContent();
                                     return options;
                                   }()};
  platform::StandInAnalytics analytics_;
  platform::LogCapture log_;
  net::GameClientModel* model_ = nullptr;
  // Declared last and so destroyed first, which unregisters the flow while the runtime is still
  // there.
  RecordingFlow flow_;
};

TEST_F(InGameScreensTest, EveryScreenStartsHidden) {
  for (const char* screen : {"PlayerVersusOverlayScreen", "GamePausedScreen", "GameTextPrompt", "PawnPromotion",
                             "WaitForOpponentOverlay", "GameEndScreen", "GenericPopupScreen"}) {
    // Checked before the visibility, since Active also answers false for a screen that is missing.
    ASSERT_NE(toolkit::UIScreenManager::Get(screen), nullptr) << screen;
    EXPECT_FALSE(Active(screen)) << screen;
  }
}

TEST_F(InGameScreensTest, EveryPictureTheScreensNameIsInTheGeneratedContent) {
  int named = 0;
  // The argument includes inactive objects. The screens start hidden, so without it their pictures
  // would be skipped.
  for (const platform::Image* image : runtime_.FindObjectsOfType<platform::Image>(true)) {
    if (image->sprite == nullptr || image->sprite->name.empty()) continue;
    ++named;
    EXPECT_TRUE(toolkit::ModManager::GetAssetLocation(image->sprite->name).has_value()) << image->sprite->name;
  }
  // The lower bound keeps the test from passing when the loop finds nothing to check.
  EXPECT_GE(named, 14);  // two colours, pause, legend, four pieces, two cats, three banners, the coins
}

// --- the result screen ---

struct ResultCase {
  // 1 is a victory, 0 a draw and -1 a defeat. Both paths are relative to GameEndScreen, and the
  // coin panel sits at a different depth in each container.
  std::int32_t state;
  const char* container;
  const char* coinPanel;
  const char* event;
};

// Combines the full fixture with a parameter, so each case starts from a freshly loaded scene.
class ResultScreenTest : public InGameScreensTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultScreenTest, ShowsTheResultWithItsCoinsAndSendsItsEvent) {
  const ResultCase& c = GetParam();
  Screen<GameEndScreen>().ShowGameEnd(c.state, Coins(1250));
  EXPECT_TRUE(Active("GameEndScreen"));
  for (const char* container : {"Victory Screen Container", "Draw Screen Container", "Defeat Screen Container"}) {
    // Exactly one container may show. The conversion to std::string makes this a comparison of
    // text; two char pointers would compare addresses. For state 0 only the draw container is
    // expected to be active.
    EXPECT_EQ(Active("GameEndScreen/" + std::string(container)), container == std::string(c.container)) << container;
  }
  const std::string panel = std::string("GameEndScreen/") + c.coinPanel;
  EXPECT_TRUE(Active(panel));
  // The amount is written with thousands separators, so 1250 becomes 1,250.
  EXPECT_EQ(Text(panel + "/Text (TMP)"), "1,250");
  ASSERT_EQ(analytics_.events().size(), 1u);
  EXPECT_EQ(analytics_.events()[0].name, c.event);
  EXPECT_EQ(analytics_.events()[0].parameters,
            (std::vector<std::pair<std::string, std::string>>{{"player_id", "me"}}));
}

// The object names have to match the scene letter for letter, including the spelling Conntainer,
// or the lookups find nothing. The events begin with easy because the fixture sets the level to
// EASY.
INSTANTIATE_TEST_SUITE_P(
    States, ResultScreenTest,
    ::testing::Values(ResultCase{1, "Victory Screen Container", "Victory Screen Container/Coins Earned Conntainer",
                                 "easy_ai_victory"},
                      ResultCase{0, "Draw Screen Container", "Draw Screen Container/Stalemate/Coins Earned Conntainer",
                                 "easy_ai_draw"},
                      ResultCase{-1, "Defeat Screen Container",
                                 "Defeat Screen Container/Defeat/Coins Earned Conntainer", "easy_ai_defeat"}));

TEST_F(InGameScreensTest, AnOnlineVictoryHasNoCoinPanelAndTheSameEvent) {
  // The event name is the same as for a match against the engine: being online changes neither its
  // prefix nor its ending. With an empty reward list the coin label stays empty and its panel
  // hidden.
  HoldMatch(false, "RIVAL");
  Screen<GameEndScreen>().ShowGameEnd(1, {});
  EXPECT_TRUE(Active("GameEndScreen/Victory Screen Container"));
  EXPECT_FALSE(Active("GameEndScreen/Victory Screen Container/Coins Earned Conntainer"));
  EXPECT_EQ(Text("GameEndScreen/Victory Screen Container/Coins Earned Conntainer/Text (TMP)"), "");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"easy_ai_victory"}));

  // Rewards without coins leave the panel hidden too.
  Screen<GameEndScreen>().AddRewards({std::make_shared<model::GameCurrency>(model::GameCurrency::CurrencyType::EXP, "m", 5)});
  EXPECT_FALSE(Active("GameEndScreen/Victory Screen Container/Coins Earned Conntainer"));
}

TEST_F(InGameScreensTest, AStateOutsideTheThreeStopsTheMusicAndShowsTheScreenAlone) {
  // The null device replaces real sound output for this test. Install hands back the device that
  // was there before, which is put back at the end.
  auto device = std::make_shared<platform::NullAudioDevice>();
  auto previous = platform::AudioDevice::Install(device);
  platform::GameObject& service = runtime_.CreateGameObject("AudioSystem");
  auto& music = runtime_.CreateGameObject("BGM", &service.transform()).AddComponent<platform::AudioSource>();
  auto& audio = service.AddComponent<toolkit::AudioSystem>();
  audio.EnsureInitialized(toolkit::ComponentEx::kStageCount);
  ASSERT_TRUE(StepUntil(runtime_, [&] { return audio.AddressableLoadHandle.isDone(); }));
  // The clip lasts a minute and loops, so the music cannot run out by itself. If it is silent
  // after ShowGameEnd, that call stopped it.
  music.clip = std::make_shared<platform::AudioClip>("Theme", 60.0f, nullptr);
  music.loop = true;
  music.Play();
  ASSERT_TRUE(music.isPlaying());

  // State 2 matches none of the three results. The screen and its back button still appear, so the
  // player can leave, but no container opens and no event is sent, even though coins were passed.
  Screen<GameEndScreen>().ShowGameEnd(2, Coins(10));
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(Active("GameEndScreen"));
  EXPECT_TRUE(Active("GameEndScreen/Back2MainMenuButton"));
  for (const char* container : {"Victory Screen Container", "Draw Screen Container", "Defeat Screen Container"}) {
    EXPECT_FALSE(Active("GameEndScreen/" + std::string(container))) << container;
  }
  EXPECT_TRUE(analytics_.events().empty());
  // The sound service is destroyed and a frame is run before the earlier device returns, so the
  // null device stays installed during the teardown.
  runtime_.Destroy(service);
  Step();
  platform::AudioDevice::Install(previous);
}

TEST_F(InGameScreensTest, WithoutASoundServiceTheResultStillShows) {
  // States the precondition: the match scene brings no sound service of its own, so the result has
  // to show without one.
  ASSERT_EQ(toolkit::AudioSystem::Instance(), nullptr);
  Screen<GameEndScreen>().ShowGameEnd(-1, {});
  EXPECT_TRUE(Active("GameEndScreen/Defeat Screen Container"));
}

TEST_F(InGameScreensTest, CoinsThatComeAfterTheResultFillItsPanelWithoutASecondEvent) {
  // The result comes first with no rewards and the coins follow in a second call. AddRewards finds
  // the panel of the result already on show, here the draw. The event belongs to ShowGameEnd, so
  // it is still sent once.
  Screen<GameEndScreen>().ShowGameEnd(0, {});
  EXPECT_FALSE(Active("GameEndScreen/Draw Screen Container/Stalemate/Coins Earned Conntainer"));
  Screen<GameEndScreen>().AddRewards(Coins(1000000));
  EXPECT_TRUE(Active("GameEndScreen/Draw Screen Container/Stalemate/Coins Earned Conntainer"));
  EXPECT_EQ(Text("GameEndScreen/Draw Screen Container/Stalemate/Coins Earned Conntainer/Text (TMP)"), "1,000,000");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"easy_ai_draw"}));
}

TEST_F(InGameScreensTest, CoinsWithNoResultShownChangeNothing) {
  // Without a ShowGameEnd before it there is no panel to fill. The call leaves the screen closed
  // and writes a log line instead.
  Screen<GameEndScreen>().AddRewards(Coins(50));
  EXPECT_FALSE(Active("GameEndScreen"));
  EXPECT_TRUE(log_.ContainsSubstring("coins arrived with no result shown"));
}

TEST_F(InGameScreensTest, CoinsThatCouldNotBeCreditedAreSaidSo) {
  Screen<GameEndScreen>().ShowGameEnd(1, {});
  // The status line is hidden until a failure is reported, and the error code then appears in its
  // text.
  EXPECT_FALSE(Active("GameEndScreen/Rewards Status"));
  Screen<GameEndScreen>().RewardsNotCredited("ERR_TIMEOUT");
  EXPECT_TRUE(Active("GameEndScreen/Rewards Status"));
  EXPECT_EQ(Text("GameEndScreen/Rewards Status"), "Your coins could not be credited (ERR_TIMEOUT).");
}

TEST_F(InGameScreensTest, BackToTheMenusForgetsTheMatchAndLoadsTheMenus) {
  HoldMatch(true);
  Screen<GameEndScreen>().ShowGameEnd(1, {});
  Click("GameEndScreen", "Back2MainMenuButton");
  EXPECT_TRUE(log_.Contains("Back"));
  // The match and the cached table request are dropped during the click itself, before a frame has
  // run. The change of scene needs the frames that follow.
  EXPECT_EQ(model_->match(), nullptr);
  EXPECT_EQ(model_->cachedRequestJoinTable(), nullptr);
  Step(2);
  EXPECT_NE(runtime_.Find("MenuMarker"), nullptr);
  EXPECT_EQ(runtime_.Find("ScreensCanvas"), nullptr);
}

TEST_F(InGameScreensTest, WatchingAnAdWithoutAnAdServiceSaysWhy) {
  Screen<GameEndScreen>().ShowGameEnd(1, Coins(100));
  Click("GameEndScreen", "WatchAdsButton");
  EXPECT_TRUE(log_.Contains("GameEndScreen - WatchAd"));
  // No ad service has been installed here, so the click ends in the message box with the screen's
  // own error text.
  EXPECT_EQ(BoxText(), std::string("Unable to play ads! Error: ") + GameEndScreen::kNoAdService);
  // ShowGameEnd makes the result visible without putting it on the stack, so the message box is
  // the only entry.
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"GenericPopupScreen"}));
  Click("GenericPopupScreen", "OkButton");
  EXPECT_TRUE(StackNames().empty());
}

// The game's ad entry as the lobby installs it: it answers with an error or the reward.
struct ScriptedAds final : match::RewardedAds {
  std::string error;  // empty: the reward is earned
  int shown = 0;
  // Answers before it returns, so a test can check the outcome straight after the click without
  // stepping frames. An error text selects onError and an empty one the reward.
  void ShowRewardedAds(Completed onCompleted, Error onError) override {
    ++shown;
    if (error.empty()) {
      onCompleted();
    } else {
      onError(error);
    }
  }
};

TEST_F(InGameScreensTest, TheDoublingButtonPlaysARewardedAdAndItsRewardAsksForTheCoins) {
  ScriptedAds ads;
  // The instance is a pointer to a local, so it is set back to null before the test ends and ads
  // goes out of scope.
  match::RewardedAds::SetInstance(&ads);
  Screen<GameEndScreen>().ShowGameEnd(1, Coins(100));
  ads.error = "no ad could be loaded (no fill)";
  Click("GameEndScreen", "WatchAdsButton");
  EXPECT_EQ(BoxText(), "Unable to play ads! Error: no ad could be loaded (no fill)");
  Click("GenericPopupScreen", "OkButton");

  ads.error.clear();
  Click("GameEndScreen", "WatchAdsButton");
  // Both clicks reached the service: the failed ad did not use the button up.
  EXPECT_EQ(ads.shown, 2);
  EXPECT_TRUE(log_.Contains("GameEndScreen - WatchAdCallback")) << "the reward reaches the result screen";
  match::RewardedAds::SetInstance(nullptr);
}

TEST_F(InGameScreensTest, TheAdRewardWithoutAMatchIsRefused) {
  Screen<GameEndScreen>().ShowGameEnd(1, Coins(100));
  // Calls the reward step directly with no match held by the client model. The request is refused
  // with ERR_MATCH_NOT_FOUND, and the button stays usable so that the player can try again.
  Screen<GameEndScreen>().WatchAdCallback();
  EXPECT_TRUE(log_.Contains("GameEndScreen - WatchAdCallback"));
  EXPECT_EQ(BoxText(), "Failed to send request for match end watch ad due to error: ERR_MATCH_NOT_FOUND");
  EXPECT_TRUE(Find("GameEndScreen/WatchAdsButton")->GetComponent<platform::Button>()->interactable);
}

// The doubling's answer, as the network layer routes it: a success keeps the button
// unusable (the coins were doubled once), a failure gives it back.
TEST_F(InGameScreensTest, TheDoublingsAnswerDecidesWhetherTheButtonComesBack) {
  auto& screen = Screen<GameEndScreen>();
  auto* button = Find("GameEndScreen/WatchAdsButton")->GetComponent<platform::Button>();
  screen.ShowGameEnd(1, Coins(100));

  button->interactable = false;  // as the request leaves it
  model::ResponseMatchEndWatchAd success;
  success.responseStatus = "SUCCESS";
  success.responseReward = std::make_shared<model::GameCurrency>(model::GameCurrency::CurrencyType::COINS, "ad", 1250);
  screen.MatchEndWatchAdReward(success);
  // The amount appears here without separators, 1250, unlike the 1,250 of the coin panel.
  EXPECT_EQ(BoxText(), "Obtained 1250 RaravUrozs!");
  EXPECT_FALSE(button->interactable);
  Click("GenericPopupScreen", "OkButton");

  model::ResponseMatchEndWatchAd failure;
  failure.responseStatus = "ERR_ALREADY_CLAIMED";
  screen.MatchEndWatchAdReward(failure);
  EXPECT_EQ(BoxText(), "Failed to double coins due to error: ERR_ALREADY_CLAIMED");
  EXPECT_TRUE(button->interactable);

  // A success without a reward is no success.
  button->interactable = false;
  model::ResponseMatchEndWatchAd empty;
  empty.responseStatus = "SUCCESS";
  screen.MatchEndWatchAdReward(empty);
  // The failure message quotes the response status, which is why it ends in SUCCESS here.
  EXPECT_EQ(BoxText(), "Failed to double coins due to error: SUCCESS");
  EXPECT_TRUE(button->interactable);
}

// --- the resign prompt and the pause screen ---

TEST_F(InGameScreensTest, ResigningALocalMatchEndsItHereAndShowsTheDefeatAtOnce) {
  // The prompt's button is pressed without opening the prompt first. For a local match the flow is
  // asked to resign once, and the defeat is up before another frame runs.
  HoldMatch(true);
  Click("GameTextPrompt", "YesButton");
  EXPECT_EQ(flow_.resigns, 1);
  EXPECT_TRUE(Active("GameEndScreen/Defeat Screen Container"));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"easy_ai_defeat"}));
}

TEST_F(InGameScreensTest, ResigningAnOnlineMatchShowsTheDefeatWithoutTheLocalEnd) {
  HoldMatch(false, "RIVAL");
  Click("GameTextPrompt", "YesButton");
  // An online match is not ended through the local flow, so its resign count stays at 0 while the
  // defeat is shown all the same.
  EXPECT_EQ(flow_.resigns, 0);
  EXPECT_TRUE(Active("GameEndScreen/Defeat Screen Container"));
  // The server's end message later shows the same defeat again.
  Screen<GameEndScreen>().ShowGameEnd(-1, {});
  EXPECT_TRUE(Active("GameEndScreen/Defeat Screen Container"));
  // ShowGameEnd sends its event on every call, even when the same result is already on show, so
  // two calls give two events.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"easy_ai_defeat", "easy_ai_defeat"}));
}

TEST_F(InGameScreensTest, TheResignPromptsNoClosesIt) {
  // The pause screen is pushed first so that the prompt opens on top of it. Answering No must take
  // away the prompt alone, and Continue then closes the pause screen.
  toolkit::UIScreenManager::PushScreen<GamePausedScreen>();
  Click("GamePausedScreen", "LeaveGameButton");
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"GamePausedScreen", "GameTextPrompt"}));
  Click("GameTextPrompt", "NoButton");
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"GamePausedScreen"}));
  Click("GamePausedScreen", "ContinueButton");
  EXPECT_TRUE(StackNames().empty());
}

TEST_F(InGameScreensTest, RestartingALocalMatchAsksFirst) {
  HoldMatch(true);
  toolkit::UIScreenManager::PushScreen<PlayerVersusOverlayScreen>();
  Screen<PlayerVersusOverlayScreen>().ShowPlayerOverlays(true);
  // The legend is opened before pausing so that the successful restart further down has one to
  // close.
  Click("PlayerVersusOverlayScreen", "Btn Legend");
  Click("PlayerVersusOverlayScreen", "Btn Pause");
  Click("GamePausedScreen", "RestartButton");
  EXPECT_EQ(BoxText(), GamePausedScreen::kRestartQuestion);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PlayerVersusOverlayScreen", "GamePausedScreen", "GenericPopupScreen"}));
  // A yes-or-no question hides the box's OK button, leaving Yes and No as the ways to answer.
  EXPECT_FALSE(Active("GenericPopupScreen/Panel/Button Container/OkButton"));

  // No closes the box alone.
  Click("GenericPopupScreen", "NoButton");
  EXPECT_EQ(flow_.restarts, 0);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PlayerVersusOverlayScreen", "GamePausedScreen"}));

  // A restart the flow refuses leaves everything open.
  flow_.restartSucceeds = false;
  Click("GamePausedScreen", "RestartButton");
  Click("GenericPopupScreen", "YesButton");
  // The flow was asked once and refused. The box stays open, which is what lets Yes be pressed
  // again below without going through the pause screen.
  EXPECT_EQ(flow_.restarts, 1);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PlayerVersusOverlayScreen", "GamePausedScreen", "GenericPopupScreen"}));
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen/Legend Container"));

  // A restart that happens closes the legend, the box and the pause screen.
  flow_.restartSucceeds = true;
  Click("GenericPopupScreen", "YesButton");
  // The count of 2 is made up of the refused request and the one that went through.
  EXPECT_EQ(flow_.restarts, 2);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"PlayerVersusOverlayScreen"}));
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Legend Container"));
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen/Btn Legend"));
}

TEST_F(InGameScreensTest, RestartingAnOnlineMatchOpensTheResignPrompt) {
  // An online match cannot be restarted from here: the button leads to the resign prompt instead
  // of the question box, and the flow is never asked.
  HoldMatch(false, "RIVAL");
  toolkit::UIScreenManager::PushScreen<GamePausedScreen>();
  Click("GamePausedScreen", "RestartButton");
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"GamePausedScreen", "GameTextPrompt"}));
  EXPECT_EQ(flow_.restarts, 0);
}

// --- the player overlay ---

TEST_F(InGameScreensTest, TheOverlayNamesTheEngineByItsLevel) {
  net::OuterGameOptions::VersusAI = true;
  // Mixed case on purpose: the overlay is expected to show the level in capitals, as EASY AI.
  net::OuterGameOptions::DifficultyLevel = "Easy";
  // Copied as the match scene's load copies them.
  if (MatchSession* session = MatchSession::Live()) session->SetSetup(MatchSetup::FromLobby());
  HoldMatch(true);
  auto& overlay = Screen<PlayerVersusOverlayScreen>();
  // The argument says whether the local player is white. With false the own name still stands at
  // the bottom, and only the colour icons change places.
  overlay.ShowPlayerOverlays(false);
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen"));
  EXPECT_EQ(Text("PlayerVersusOverlayScreen/Player Top/Playername Container/Playername"), "EASY AI");
  EXPECT_EQ(Text("PlayerVersusOverlayScreen/Player Bottom/Playername Container/Playername"), "TABBY");
  // Playing black: black's icon below, white's on top.
  auto sprite = [&](const char* panel) {
    return Find(std::string("PlayerVersusOverlayScreen/") + panel + "/Playername Container/PlayerColor")
        ->GetComponent<platform::Image>()
        ->sprite;
  };
  EXPECT_EQ(sprite("Player Bottom"), overlay.BlackPawn);
  EXPECT_EQ(sprite("Player Top"), overlay.WhitePawn);
  // Without this, the icon checks would also pass if both colours used the same picture.
  EXPECT_NE(overlay.WhitePawn, overlay.BlackPawn);
  overlay.ShowPlayerOverlays(true);
  EXPECT_EQ(sprite("Player Bottom"), overlay.WhitePawn);
  EXPECT_EQ(sprite("Player Top"), overlay.BlackPawn);
}

// The countdowns show unless the engine bridge is prepared (a match against it).
TEST_F(InGameScreensTest, TheCountdownsShowOnlyWithoutAPreparedEngine) {
  auto& overlay = Screen<PlayerVersusOverlayScreen>();
  ChessAIModule* engine = ChessAIModule::Instance();
  ASSERT_NE(engine, nullptr);
  for (bool prepared : {false, true}) {
    // Sets the flag directly instead of starting a match against the engine. The overlay reads it
    // when ShowPlayerOverlays is called, so the call is repeated for each value.
    engine->AI_Active = prepared;
    overlay.ShowPlayerOverlays(true);
    EXPECT_EQ(Active("PlayerVersusOverlayScreen/Player Top/Timer Container"), !prepared);
    EXPECT_EQ(Active("PlayerVersusOverlayScreen/Player Bottom/Timer Container"), !prepared);
  }
  engine->AI_Active = false;
}

TEST_F(InGameScreensTest, TheOverlayNamesTheOpponentOrPlayer1) {
  auto& overlay = Screen<PlayerVersusOverlayScreen>();
  HoldMatch(false, "RIVAL");
  overlay.ShowPlayerOverlays(true);
  EXPECT_EQ(Text("PlayerVersusOverlayScreen/Player Top/Playername Container/Playername"), "RIVAL");
  // Held without a name, the match has no player in seat 1 at all, and the overlay falls back to
  // PLAYER1.
  HoldMatch(false);
  overlay.ShowPlayerOverlays(true);
  EXPECT_EQ(Text("PlayerVersusOverlayScreen/Player Top/Playername Container/Playername"), "PLAYER1");
}

TEST_F(InGameScreensTest, TheLegendOpensAndClosesWithThePiecesIcons) {
  ChessMatch* match = ChessMatch::Instance();
  ASSERT_NE(match, nullptr);
  // The legend button also switches the icon on the pieces, so the test needs a piece on the
  // board. The frame after it lets the new object start up.
  ChessPiece* piece = match->CreateChessPiece(ChessPieceTypes::QUEEN, true, Square{3, 0});
  Step();
  platform::GameObject* legend = toolkit::ChildDict::FindChild(piece->gameObject(), "Legend");
  ASSERT_NE(legend, nullptr);
  // Starts the icon from a known state, so that the later change can only come from the button.
  legend->SetActive(false);
  auto& overlay = Screen<PlayerVersusOverlayScreen>();
  overlay.ShowPlayerOverlays(true);
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Legend Container"));
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Btn Close Legend"));

  Click("PlayerVersusOverlayScreen", "Btn Legend");
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen/Legend Container"));
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen/Btn Close Legend"));
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Btn Legend"));
  // Reads the icon's own switch, whatever the state of its parents.
  EXPECT_TRUE(legend->activeSelf());

  Click("PlayerVersusOverlayScreen", "Btn Close Legend");
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Legend Container"));
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Btn Close Legend"));
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen/Btn Legend"));
  EXPECT_FALSE(legend->activeSelf());

  // Closing a closed legend does nothing.
  overlay.CheckAndCloseLegend();
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen/Btn Legend"));
}

TEST_F(InGameScreensTest, TheUndoButtonShowsOnRequestAndAsksTheFlow) {
  auto& overlay = Screen<PlayerVersusOverlayScreen>();
  overlay.ShowPlayerOverlays(true);
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Btn UndoMove"));
  // Showing the overlay does not bring up the undo button; that takes a separate request. One
  // press passes exactly one undo on to the flow.
  overlay.ShowUndoButton(true);
  EXPECT_TRUE(Active("PlayerVersusOverlayScreen/Btn UndoMove"));
  Click("PlayerVersusOverlayScreen", "Btn UndoMove");
  EXPECT_EQ(flow_.undos, 1);
  EXPECT_TRUE(log_.Contains("TODO - PRESSED UNDO"));
  overlay.ShowUndoButton(false);
  EXPECT_FALSE(Active("PlayerVersusOverlayScreen/Btn UndoMove"));
}

// --- the promotion chooser ---

TEST_F(InGameScreensTest, TheChooserFadesInAndSubmitsEachPieceByItsServerName) {
  HoldMatch(true);
  auto& chooser = Screen<PawnPromotion>();
  EXPECT_EQ(chooser.Cached_SelectedMoveID, PawnPromotion::kNoMove);
  const std::pair<const char*, const char*> pieces[] = {
      {"Btn Knight", "KNIGHT"}, {"Btn Rook", "ROOK"}, {"Btn Bishop", "BISHOP"}, {"Btn Queen", "QUEEN"}};
  // Grows by one entry per round and is compared with everything sent so far, so an extra or
  // repeated message in any round fails. The move indices run from 3 to 6.
  std::vector<RecordingFlow::Sent> expected;
  std::int32_t index = 3;
  for (const auto& [button, name] : pieces) {
    chooser.PromptSelectPiece(index, nullptr, Move{});
    EXPECT_TRUE(Active("PawnPromotion"));
    auto* group = Find("PawnPromotion")->GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Checked before any frame has run: the chooser is already active but still fully transparent.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Step(2);  // near the top of the pop, which the other screens keep under 1.1
    EXPECT_GT(Find("PawnPromotion")->transform().localScale().x, 1.15f) << "the pop of the fade-in";
    // With the two frames above this makes 11 frames, about 0.37 s, by which time the fade-in has
    // to be complete.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    Click("PawnPromotion", button);
    expected.push_back({index, std::string(name)});
    EXPECT_EQ(flow_.sent, expected);
    // Choosing a piece clears the stored move at once, while the chooser is still visible. The
    // second tap therefore finds no move to submit.
    EXPECT_EQ(chooser.Cached_SelectedMoveID, PawnPromotion::kNoMove);
    // A second tap while it fades out sends nothing.
    Click("PawnPromotion", button);
    EXPECT_EQ(flow_.sent.size(), expected.size());
    // Leaves time for the fade-out, after which the object is switched off. The next round needs
    // it closed to fade in from 0 again.
    StepSeconds(0.4f);
    EXPECT_FALSE(Active("PawnPromotion"));
    ++index;
  }
}

TEST_F(InGameScreensTest, ATransitionAskedForWhileOneRunsIsIgnored) {
  HoldMatch(true);
  auto& chooser = Screen<PawnPromotion>();
  chooser.PromptSelectPiece(1, nullptr, Move{});
  Step(2);
  auto* group = Find("PawnPromotion")->GetComponent<platform::CanvasGroup>();
  // Two frames in, the fade is under way. The value is kept so that a restart, which would drop it
  // back to 0, can be told from a transition that simply goes on.
  const float midway = group->alpha();
  chooser.Show(true);  // a second fade-in would start again from 0
  EXPECT_FLOAT_EQ(group->alpha(), midway);
  // The first fade still has to finish: the ignored request must not leave the chooser half
  // transparent.
  StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(Active("PawnPromotion"));
}

TEST_F(InGameScreensTest, ANewPromptClosesAChooserLeftOpenForAnOlderOne) {
  auto match = HoldMatch(true);
  auto& chooser = Screen<PawnPromotion>();
  chooser.PromptSelectPiece(7, nullptr, Move{});
  // The id comes from the prompt of the held match, which the chooser reads when it opens.
  EXPECT_EQ(chooser.openedForPrompt(), model::Text("prompt-1"));
  chooser.OnPrompt("prompt-1");  // the same turn set up again: still open
  EXPECT_EQ(chooser.Cached_SelectedMoveID, 7);
  EXPECT_TRUE(Active("PawnPromotion"));

  // A different id means that the position has moved on, so the stored move 7 no longer applies.
  // It is dropped and the chooser is hidden in the same call, without a fade.
  chooser.OnPrompt("prompt-2");
  EXPECT_EQ(chooser.Cached_SelectedMoveID, PawnPromotion::kNoMove);
  EXPECT_FALSE(Active("PawnPromotion")) << "hidden at once";
  // Pressed on the hidden chooser: with no move stored nothing may reach the flow.
  Click("PawnPromotion", "Btn Queen");
  EXPECT_TRUE(flow_.sent.empty());
}

// --- the waiting overlay ---

TEST_F(InGameScreensTest, ClosingTheWaitingOverlayFliesItOutLeavesAndPops) {
  auto& overlay = Screen<WaitForOpponentOverlay>();
  toolkit::UIScreenManager::PushScreen<GamePausedScreen>();  // a screen below, which no close may pop
  // Pushed above the pause screen, so one pop leaves exactly that screen on the stack and a second
  // pop would empty it.
  toolkit::UIScreenManager::PushScreen(&overlay);
  int closes = 0;
  overlay.Setup("Waiting for opponent ...", "Click on [X] to leave the match.", [&] { ++closes; }, true);
  EXPECT_EQ(Text("WaitForOpponentOverlay/NotificationPrompt/Title"), "Waiting for opponent ...");
  EXPECT_EQ(Text("WaitForOpponentOverlay/NotificationPrompt/Label"), "Click on [X] to leave the match.");
  // Lets the overlay finish flying in, so that the position taken next is its resting place and
  // the offset can be measured from it.
  StepSeconds(0.4f);
  auto* rect = Find("WaitForOpponentOverlay")->GetComponent<platform::RectTransform>();
  const float start = rect->anchoredPosition.x;

  Click("WaitForOpponentOverlay", "Btn Close");
  StepSeconds(0.25f);
  EXPECT_EQ(closes, 0) << "the close action runs once the overlay is out";
  Click("WaitForOpponentOverlay", "Btn Close");  // pressed again while it flies
  // Now 0.6 s have passed since the first press but only 0.35 s since the second. The action has
  // run once and the overlay has moved by a single offset, so the second press neither restarted
  // the flight nor added to it.
  StepSeconds(0.35f);
  EXPECT_EQ(closes, 1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, start + WaitForOpponentOverlay::kFlyOffset);
  // Long enough for a flight started by the second press to end. The count must stay at 1, and the
  // pause screen must still be on the stack.
  StepSeconds(0.6f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"GamePausedScreen"}));
}

TEST_F(InGameScreensTest, TheWaitingOverlayKeepsOnlyItsNewestCloseAction) {
  auto& overlay = Screen<WaitForOpponentOverlay>();
  toolkit::UIScreenManager::PushScreen(&overlay);
  std::vector<std::string> closed;
  overlay.Setup("A", "a", [&] { closed.push_back("first"); }, true);
  // The second call replaces the action and the last argument together. That argument decides
  // whether closing also pops the screen: it was true for the first call and is false here, so the
  // overlay stays on the stack.
  overlay.Setup("B", "b", [&] { closed.push_back("second"); }, false);
  Click("WaitForOpponentOverlay", "Btn Close");
  StepSeconds(0.6f);
  EXPECT_EQ(closed, (std::vector<std::string>{"second"}));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"WaitForOpponentOverlay"})) << "not asked to pop";
}

TEST_F(InGameScreensTest, TheWaitingNoticeFliesOutWhenTheMatchStarts) {
  auto& overlay = Screen<WaitForOpponentOverlay>();
  toolkit::UIScreenManager::PushScreen(&overlay);
  // No close action is given, because this notice goes away when the match starts and not through
  // its button.
  overlay.Setup("Waiting for opponent ...", "", nullptr, true);
  StepSeconds(0.4f);
  // FadeOut moves the notice inside the overlay, while the close button moves the whole overlay.
  // The position is therefore read from the inner object, after the fly-in has finished.
  auto* prompt = Find("WaitForOpponentOverlay/NotificationPrompt")->GetComponent<platform::RectTransform>();
  const float start = prompt->anchoredPosition.x;
  overlay.FadeOut();
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(prompt->anchoredPosition.x, start + WaitForOpponentOverlay::kFlyOffset);
}

}  // namespace
}  // namespace match
