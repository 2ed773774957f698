// The in-match screens as a player sees them: the game in its window (no server), the
// match scene loaded with the opening on its board, and the player overlay, the promotion chooser (a real click on
// its queen) and the result screen drawn over the board. Screenshots are kept under
// <build>/screenshots/.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameContent.h"
#include "GameDriver.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/GameEndScreen.h"
#include "match/MatchFlow.h"
#include "match/PawnPromotion.h"
#include "match/PlayerVersusOverlayScreen.h"
#include "match/WaitForOpponentOverlay.h"
#include "model/GameCurrency.h"
#include "model/Match.h"
#include "model/MatchActionPrompt.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Runtime.h"
#include "toolkit/ChildDict.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/RoundTimer.h"

namespace match {
namespace {

// RunUntil takes this as an upper bound and goes on as soon as its condition holds, while a
// RunFor(kTransition) spends its whole second every time.
constexpr double kPatience = 30.0;   // seconds of real time a step may take on a loaded machine
constexpr double kTransition = 1.0;  // a screen's fade and pop are over
// Reference colours for the pixel counts. A check passes when enough pixels inside a drawn
// rectangle lie near one of them, so a changed text or panel colour on a screen must be followed
// here.
const platform::Color kInk{0.25f, 0.16f, 0.1f, 1.0f};  // the screens' dark text
const platform::Color kCream{1.0f, 0.96f, 0.88f, 1.0f};
const platform::Color kPink{0.98f, 0.78f, 0.74f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Serves two checks: the victory banner and the pictures on the promotion buttons.
const platform::Color kBannerOrange{242 / 255.0f, 148 / 255.0f, 64 / 255.0f, 1.0f};

// Takes the promotion the chooser submits.
class SubmittedMoves : public MatchFlow {
 public:
  // Registration lives exactly as long as the object, so creating it puts this flow in place and
  // destroying it withdraws it.
  SubmittedMoves() { Register(this); }
  ~SubmittedMoves() override { Unregister(this); }
  void DisplayNetworkType() override {}
  // The lone co_return makes this a coroutine that finishes without starting anything.
  platform::Routine Response_StartMatch(model::Ref<model::Match>) override { co_return; }
  void InitAIMatch(std::int32_t, std::int32_t) override {}
  void SendConfirmedMoveToServer(std::int32_t moveIndex, const model::Text& promotion) override {
    // A move without a promotion is kept with an empty string, so {5, "QUEEN"} and {5, ""} stay
    // distinguishable in a comparison.
    sent.emplace_back(moveIndex, promotion.value_or(""));
  }
  void RequestLocalBotMove(const Move&, const model::Text&) override {}
  bool UndoMove() override { return false; }
  bool RestartMatch() override { return false; }
  void ResignLocalMatch() override {}
  // Move index and promotion of each submission, in the order they arrived. Repeats are kept, so a
  // double submission shows up as a second entry.
  std::vector<std::pair<std::int32_t, std::string>> sent;
};

// Every test starts from the same state: the InnerGame scene loaded, the opening on the board, a
// local match in the client model and the recording flow registered. The tests then show a screen,
// let the game run for kTransition, take a screenshot and count pixels inside the rectangles of
// named objects.
class InGameScreensWindowTest : public ::testing::Test {
 protected:
  // The order matters: the scene must exist before ChessMatch and ChessBoard are asked for, and
  // the piece sets must be loaded before the record is set up. A failed ASSERT here leaves SetUp
  // early, and googletest then skips the test body but still calls TearDown.
  void SetUp() override {
    // Nothing listens on port 1 of the loopback: the client model is there, no server.
    ASSERT_TRUE(game.Start("ws://127.0.0.1:1"));
    game.RunFor(kTransition);
    ASSERT_TRUE(game.runtime().LoadScene("InnerGame"));
    // ScreensCanvas is the root of every path the tests use, so its appearance is taken as the
    // sign that the scene is ready.
    ASSERT_TRUE(game.RunUntil([&] { return game.runtime().Find("ScreensCanvas") != nullptr; }, kPatience));
    game.RunFor(kTransition);
    // Registered after the scene's own flow, so that the screens reach this one.
    flow = std::make_unique<SubmittedMoves>();

    // The board behind the screens: the opening, seen from white's side.
    ChessMatch* pieces = ChessMatch::Instance();
    ASSERT_NE(pieces, nullptr);
    const auto id = pieces->StartRoutine(pieces->ChessPieceSets_Load("Forest", "Persian", "Siamese"));
    // Loading is a routine that advances only while the game runs, so the driver keeps running it
    // until the id is no longer active. Setting up the board before that would work with sets
    // still being loaded.
    ASSERT_TRUE(game.RunUntil([&] { return !pieces->IsRoutineRunning(id); }, kPatience));
    pieces->FadeOutProgressBar();
    ASSERT_NE(ChessBoard::Instance(), nullptr);
    ChessBoard::Instance()->SetBoardDirectionFacing(true);
    pieces->SetUpFromRecord(OpeningRecord());

    // A local match with a prompt of its own, handed to the client model in place of one a server
    // would have sent.
    auto match = std::make_shared<model::Match>();
    match->_id = "window-match";
    match->isLocalMatch = true;
    match->matchActionPrompt = std::make_shared<model::MatchActionPrompt>();
    match->matchActionPrompt->promptID = "prompt-1";
    ASSERT_NE(net::GameClientModel::Instance(), nullptr);
    net::GameClientModel::Instance()->UpdateLocalAIMatchData(nullptr, match);
    // These options are shared by the whole process and not held by the fixture, so each SetUp
    // writes them anew.
    net::OuterGameOptions::VersusAI = true;
    net::OuterGameOptions::DifficultyLevel = "EASY";
    net::OuterGameOptions::PlayerUserName = "TABBY";
  }
  // Unregisters the flow while the game still exists. After a SetUp that failed early the pointer
  // is null and the reset does nothing.
  void TearDown() override { flow.reset(); }

  // Looks up a path below ScreensCanvas that must be on screen. A missing object is recorded as a
  // failure but does not stop the test, which goes on with a default rectangle. Where an object is
  // expected to be absent, the tests call game.DrawnRect directly, with the full path.
  platform::Rect Drawn(const std::string& path) {
    const std::optional<platform::Rect> rect = game.DrawnRect("ScreensCanvas/" + path);
    EXPECT_TRUE(rect) << path << " is not drawn";
    return rect.value_or(platform::Rect{});
  }

  app::GameDriver game;
  // Declared after game, so it is destroyed first even if TearDown has not released it.
  std::unique_ptr<SubmittedMoves> flow;
};

TEST_F(InGameScreensWindowTest, TheOverlayTheChooserAndTheResultAreDrawn) {
  auto* overlay = toolkit::UIScreenManager::Get<PlayerVersusOverlayScreen>();
  ASSERT_NE(overlay, nullptr);
  toolkit::UIScreenManager::PushScreen(overlay);
  overlay->ShowPlayerOverlays(true);
  overlay->ShowUndoButton(true);
  game.RunFor(kTransition);
  // The pixels come from this kept image, but Drawn asks the live scene for its rectangles. Both
  // agree only as long as the game does not run on between the shot and the checks.
  const platform::Screenshot players = game.Shot("match_screens_overlay");
  EXPECT_GT(app::CountNear(players, Drawn("PlayerVersusOverlayScreen/Player Top/Playername Container/Playername"), kInk),
            40)
      << "the engine's name is not drawn";
  EXPECT_GT(app::CountNear(players, Drawn("PlayerVersusOverlayScreen/Player Bottom/Playername Container/Playername"),
                           kInk),
            40)
      << "the player's name is not drawn";
  EXPECT_GT(app::CountNear(players, Drawn("PlayerVersusOverlayScreen/Player Top"), kCream, 0.08f), 500)
      << "the top panel is not drawn";
  // The colour icons: white (cream) on the bottom, black (dark brown) on top.
  EXPECT_GT(app::CountNear(players, Drawn("PlayerVersusOverlayScreen/Player Bottom/Playername Container/PlayerColor"),
                           kCream, 0.08f),
            100);
  EXPECT_GT(app::CountNear(players, Drawn("PlayerVersusOverlayScreen/Player Top/Playername Container/PlayerColor"),
                           {60 / 255.0f, 38 / 255.0f, 24 / 255.0f, 1.0f}, 0.08f),
            100);
  EXPECT_GT(app::CountNear(players, Drawn("PlayerVersusOverlayScreen/Btn UndoMove/Text"), kWhite, 0.1f), 40);

  auto* chooser = toolkit::UIScreenManager::Get<PawnPromotion>();
  ASSERT_NE(chooser, nullptr);
  // The 5 is the move index. It has to come back unchanged with the chosen piece, so the click on
  // the queen below yields the entry {5, "QUEEN"}.
  chooser->PromptSelectPiece(5, nullptr, Move{});
  game.RunFor(kTransition);
  const platform::Screenshot promotion = game.Shot("match_screens_promotion");
  EXPECT_GT(app::CountNear(promotion, Drawn("PawnPromotion/Panel"), kPink, 0.05f), 2000) << "no chooser panel";
  EXPECT_GT(app::CountNear(promotion, Drawn("PawnPromotion/Panel/Title"), kInk), 100) << "no chooser title";
  for (const char* piece : {"Btn Queen", "Btn Rook", "Btn Bishop", "Btn Knight"}) {
    EXPECT_GT(app::CountNear(promotion, Drawn(std::string("PawnPromotion/Panel/") + piece), kBannerOrange, 0.08f), 500)
        << piece << " has no picture";
  }
  ASSERT_TRUE(game.Click("ScreensCanvas/PawnPromotion/Panel/Btn Queen"));
  // Comparing the whole list also fails on a second submission or on one made before the click. No
  // frames are run in between, so the move must have been sent by the time Click returns.
  EXPECT_EQ(flow->sent, (std::vector<std::pair<std::int32_t, std::string>>{{5, "QUEEN"}}));
  game.RunFor(kTransition);
  EXPECT_FALSE(game.DrawnRect("ScreensCanvas/PawnPromotion/Panel")) << "the chooser stays after the choice";

  auto* result = toolkit::UIScreenManager::Get<GameEndScreen>();
  ASSERT_NE(result, nullptr);
  // A first argument of 1 brings up the victory container, and the one currency entry fills the
  // coin panel. The check below counts white pixels there; it does not read the number 1250.
  result->ShowGameEnd(1, {std::make_shared<model::GameCurrency>(model::GameCurrency::CurrencyType::COINS, "match", 1250)});
  game.RunFor(kTransition);
  const platform::Screenshot end = game.Shot("match_screens_result");
  EXPECT_GT(app::CountNear(end, Drawn("GameEndScreen/Victory Screen Container/Title"), kInk), 100) << "no VICTORY!";
  EXPECT_GT(app::CountNear(end, Drawn("GameEndScreen/Victory Screen Container/Banner"), kBannerOrange, 0.05f), 5000)
      << "no victory banner";
  EXPECT_GT(
      app::CountNear(end, Drawn("GameEndScreen/Victory Screen Container/Coins Earned Conntainer/Text (TMP)"), kWhite, 0.1f),
      60)
      << "no coin count";
  EXPECT_GT(app::CountNear(end, Drawn("GameEndScreen/Back2MainMenuButton/Text"), kWhite, 0.1f), 60);
  // Victory and defeat have separate containers under the same screen, and only the matching one
  // may be drawn.
  EXPECT_FALSE(game.DrawnRect("ScreensCanvas/GameEndScreen/Defeat Screen Container"));
}

// The waiting notice, then the pause screen and the resign prompt over the overlay,
// opened by clicks on their buttons.
TEST_F(InGameScreensWindowTest, TheWaitingNoticeThePauseScreenAndTheResignPromptAreDrawn) {
  auto* waiting = toolkit::UIScreenManager::Get<WaitForOpponentOverlay>();
  ASSERT_NE(waiting, nullptr);
  toolkit::UIScreenManager::PushScreen(waiting);
  waiting->Setup("Waiting for opponent ...", "Click on [X] to leave the match.", nullptr, true);
  game.RunFor(kTransition);
  const platform::Screenshot notice = game.Shot("match_screens_waiting");
  EXPECT_GT(app::CountNear(notice, Drawn("WaitForOpponentOverlay/NotificationPrompt/Title"), kInk), 100) << "no title";
  EXPECT_GT(app::CountNear(notice, Drawn("WaitForOpponentOverlay/NotificationPrompt/Label"), kInk), 100) << "no text";
  // Reaching the close button with a real click also proves that nothing drawn over the notice
  // takes the click.
  ASSERT_TRUE(game.Click("ScreensCanvas/WaitForOpponentOverlay/NotificationPrompt/Btn Close"));
  game.RunFor(kTransition);
  EXPECT_FALSE(game.DrawnRect("ScreensCanvas/WaitForOpponentOverlay/NotificationPrompt")) << "the notice stays";

  auto* overlay = toolkit::UIScreenManager::Get<PlayerVersusOverlayScreen>();
  ASSERT_NE(overlay, nullptr);
  toolkit::UIScreenManager::PushScreen(overlay);
  // The pause button must stay clickable with the player panels switched off, since the next step
  // clicks it.
  overlay->ShowPlayerOverlays(false);
  game.RunFor(kTransition);
  ASSERT_TRUE(game.Click("ScreensCanvas/PlayerVersusOverlayScreen/Btn Pause"));
  game.RunFor(kTransition);
  const platform::Screenshot paused = game.Shot("match_screens_paused");
  for (const char* button : {"ContinueButton", "RestartButton", "LeaveGameButton"}) {
    EXPECT_GT(app::CountNear(paused, Drawn(std::string("GamePausedScreen/Panel/") + button + "/Text"), kWhite, 0.1f), 60)
        << button << " has no caption";
  }
  ASSERT_TRUE(game.Click("ScreensCanvas/GamePausedScreen/Panel/LeaveGameButton"));
  game.RunFor(kTransition);
  const platform::Screenshot prompt = game.Shot("match_screens_resign_prompt");
  EXPECT_GT(app::CountNear(prompt, Drawn("GameTextPrompt/Panel/Text"), kInk), 200) << "no question";
  EXPECT_GT(app::CountNear(prompt, Drawn("GameTextPrompt/Panel/YesButton/Text"), kWhite, 0.1f), 30);
  // Answering No must only close the prompt. The Yes path, which ends the match, is covered by the
  // next test.
  ASSERT_TRUE(game.Click("ScreensCanvas/GameTextPrompt/Panel/NoButton"));
  game.RunFor(kTransition);
  EXPECT_FALSE(game.DrawnRect("ScreensCanvas/GameTextPrompt/Panel")) << "No leaves the prompt open";
}

// Giving up from the pause screen: the result stands alone over the board, the
// pause screen and the resign prompt closed behind it, the mover's countdown stopped.
TEST_F(InGameScreensWindowTest, TheResultClosesTheDialogsAndStopsTheCountdown) {
  auto* overlay = toolkit::UIScreenManager::Get<PlayerVersusOverlayScreen>();
  ASSERT_NE(overlay, nullptr);
  toolkit::UIScreenManager::PushScreen(overlay);
  overlay->ShowPlayerOverlays(true);
  // The container is looked up and activated by hand, so the countdown runs without a turn having
  // to start it.
  platform::GameObject* container = toolkit::ChildDict::FindChild(overlay->gameObject(), "Player Bottom/Timer Container");
  ASSERT_NE(container, nullptr);
  container->SetActive(true);
  // Relies on the timer being the container's first child; another child placed before it would
  // make this null and stop the test below.
  auto* timer = container->transform().GetChild(0).gameObject().GetComponent<toolkit::RoundTimer>();
  ASSERT_NE(timer, nullptr);
  // Long enough not to run out: four transitions and the 2.5 seconds at the end use 6.5 of the 90
  // seconds. A timer already at zero would pass the checks for a stopped one.
  timer->StartTimer(90);
  game.RunFor(kTransition);
  ASSERT_TRUE(game.Click("ScreensCanvas/PlayerVersusOverlayScreen/Btn Pause"));
  game.RunFor(kTransition);
  ASSERT_TRUE(game.Click("ScreensCanvas/GamePausedScreen/Panel/LeaveGameButton"));
  game.RunFor(kTransition);
  // Makes sure the prompt and its Yes button were really there, so that their absence afterwards
  // means they were closed.
  ASSERT_TRUE(game.DrawnRect("ScreensCanvas/GameTextPrompt/Panel"));
  ASSERT_TRUE(game.Click("ScreensCanvas/GameTextPrompt/Panel/YesButton"));
  game.RunFor(kTransition);
  const platform::Screenshot result = game.Shot("match_screens_result_alone");
  EXPECT_FALSE(game.DrawnRect("ScreensCanvas/GameTextPrompt/Panel")) << "the resign prompt stays behind the result";
  EXPECT_FALSE(game.DrawnRect("ScreensCanvas/GamePausedScreen/Panel")) << "the pause screen stays behind the result";
  EXPECT_GT(app::CountNear(result, Drawn("GameEndScreen/Defeat Screen Container/Defeat/Title"), kInk), 100);
  // The result is drawn without becoming the manager's current screen. With both dialogs gone, the
  // overlay is current again.
  EXPECT_EQ(toolkit::UIScreenManager::CurrentScreen(), overlay);

  const platform::Rect clock = Drawn("PlayerVersusOverlayScreen/Player Bottom/Timer Container");
  // Read before the extra run, so that the two readings span the 2.5 seconds. A running countdown
  // in whole seconds would have dropped by at least two.
  const int remaining = timer->GetRemainingSeconds();
  game.RunFor(2.5);
  const platform::Screenshot later = game.Shot("match_screens_result_clock_later");
  EXPECT_EQ(timer->GetRemainingSeconds(), remaining);
  // Compares the two shots inside the clock's rectangle only, and not a single pixel may differ.
  // This catches a clock face that still moves although the timer's value stands still.
  EXPECT_EQ(app::CountChanged(result, later, clock), 0) << "the countdown goes on under the result";
}

// A result without coins (an online match) leaves no empty coin bar on its card:
// the card holds the banner and the title, and the bar, hidden, leaves no gap on it.
TEST_F(InGameScreensWindowTest, AResultWithoutCoinsHasNoEmptyCoinPanel) {
  auto* result = toolkit::UIScreenManager::Get<GameEndScreen>();
  ASSERT_NE(result, nullptr);
  // Same victory result as in the first test, but with an empty reward list.
  result->ShowGameEnd(1, {});
  game.RunFor(kTransition);
  const platform::Screenshot end = game.Shot("match_screens_result_no_coins");
  const platform::Color coinBar{0.45f, 0.28f, 0.16f, 1.0f};
  const platform::Rect card = Drawn("GameEndScreen/Victory Screen Container");
  // Searches the whole card and not just the bar's own rectangle, since a hidden bar has no
  // rectangle to look in.
  EXPECT_EQ(app::CountNear(end, card, coinBar, 0.04f), 0) << "a coin bar is drawn without coins";
  EXPECT_FALSE(game.DrawnRect("ScreensCanvas/GameEndScreen/Victory Screen Container/Coins Earned Conntainer"));
  // The card's cream reaches no lower than just under the title.
  const platform::Rect title = Drawn("GameEndScreen/Victory Screen Container/Title");
  // Y grows downwards, so y + height is a bottom edge. For a card at y 100 and 300 high the bottom
  // is 400 and the allowance 60, so the title must end below 340.
  EXPECT_LT(card.y + card.height, title.y + title.height + 0.2f * card.height) << "the card keeps room for the coins";
}

// The message box of the match looks like the resign prompt: the same panel, the
// question in the same place, Yes and No where the prompt has them, their captions
// in the middle of the buttons.
TEST_F(InGameScreensWindowTest, TheMessageBoxHasTheResignPromptsStyle) {
  toolkit::UIScreenManager::PushScreen("GameTextPrompt");
  game.RunFor(kTransition);
  game.Shot("match_screens_style_prompt");
  // The prompt's rectangles are measured while it is on screen, because it is popped before the
  // message box appears.
  const platform::Rect promptPanel = Drawn("GameTextPrompt/Panel");
  const platform::Rect promptYes = Drawn("GameTextPrompt/Panel/YesButton");
  const platform::Rect promptNo = Drawn("GameTextPrompt/Panel/NoButton");
  toolkit::UIScreenManager::PopScreen();
  game.RunFor(kTransition);

  auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>();
  ASSERT_NE(box, nullptr);
  // No PushScreen is needed here: SetUp itself brings the box up, as the Drawn calls below
  // require. The two empty callbacks stand for the Yes and No actions.
  box->SetUp("Are you sure you want to restart the match?", {}, [] {}, [] {});
  game.RunFor(kTransition);
  const platform::Screenshot shown = game.Shot("match_screens_style_box");
  const platform::Rect panel = Drawn("GenericPopupScreen/Panel");
  const platform::Rect yes = Drawn("GenericPopupScreen/Panel/Button Container/YesButton");
  const platform::Rect no = Drawn("GenericPopupScreen/Panel/Button Container/NoButton");
  // The first pair is spelled out so that the list's element type can be deduced; the other two
  // braces convert to it.
  for (const auto& [mine, theirs] : {std::pair{panel, promptPanel}, {yes, promptYes}, {no, promptNo}}) {
    // Position and size may each differ by two pixels, which leaves room for rounding in the
    // layout.
    EXPECT_NEAR(mine.x, theirs.x, 2);
    EXPECT_NEAR(mine.y, theirs.y, 2);
    EXPECT_NEAR(mine.width, theirs.width, 2);
    EXPECT_NEAR(mine.height, theirs.height, 2);
  }
  // Each caption's white pixels centre on its button.
  for (const platform::Rect& button : {yes, no}) {
    // Finds the centroid of the caption by averaging the coordinates of all near-white pixels
    // inside the button. Pixels at x 10, 20 and 30 give a sum of 60, a count of 3 and a centre of
    // 20.
    long sumX = 0, sumY = 0, count = 0;
    for (int y = static_cast<int>(button.y); y < static_cast<int>(button.y + button.height); ++y) {
      for (int x = static_cast<int>(button.x); x < static_cast<int>(button.x + button.width); ++x) {
        if (!shown.Near(x, y, kWhite, 0.1f)) continue;
        sumX += x;
        sumY += y;
        ++count;
      }
    }
    // Also guards the divisions below: with no white pixel at all count would be zero, and ASSERT
    // leaves the test before that.
    ASSERT_GT(count, 30) << "a button has no caption";
    // The cast keeps the fraction that integer division would drop. The tolerance scales with the
    // button: one 200 wide and 60 high allows 20 pixels sideways and 9 up or down.
    EXPECT_NEAR(static_cast<float>(sumX) / count, button.center().x, button.width * 0.1f);
    EXPECT_NEAR(static_cast<float>(sumY) / count, button.center().y, button.height * 0.15f);
  }
  EXPECT_GT(app::CountNear(shown, Drawn("GenericPopupScreen/Panel/Generic Text"), kInk), 200) << "no question";
}

}  // namespace
}  // namespace match
