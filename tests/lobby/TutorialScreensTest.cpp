// The lesson menus of the menu scene: the unlock chain read from the stored flags,
// the lesson videos played by the video service (FFmpeg on the generated clips), and
// when the hub asks for the lesson reward.
#include <gmock/gmock.h>

#include "RecordingSocket.h"
#include "lobby/tutorial/TutorialMainPage.h"
#include "model/request/RequestExchangeCurrency.h"
#include "platform/media/FfmpegVideoDecoder.h"
#include "platform/media/VideoImage.h"
#include "platform/ui/Button.h"
#include "toolkit/ChildDict.h"
#include "toolkit/media/VideoSystem.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {
namespace {

using ::testing::ElementsAre;

// Runs the lesson menus on a recorded connection and with real video decoding. Progress lives in
// the device's key-value store, so a case either opens lessons through their buttons or writes the
// flags with Store before the menus open, and then reads the locks back as words.
class TutorialScreensTest : public RecordedLobbyFixture {
 protected:
  void SetUp() override {
    RecordedLobbyFixture::SetUp();
    // Goes in before the menu loads, so that videos started by the scene already use it. Install
    // returns the decoder it replaces, which is kept for TearDown.
    previousDecoder_ = platform::VideoDecoder::Install(std::make_shared<platform::FfmpegVideoDecoder>());
    LoadMenu();
    // The clips arrive some time after the scene. One known clip in the list is the sign that
    // lessons can find theirs.
    ASSERT_TRUE(RunUntil([] {
      toolkit::VideoSystem* video = toolkit::VideoSystem::Instance();
      return video != nullptr && video->VideoClipList.count("Promotion") == 1;
    }));
  }
  void TearDown() override {
    RecordedLobbyFixture::TearDown();
    // The installed decoder outlives the fixture, so the earlier one is put back for the tests
    // that follow.
    platform::VideoDecoder::Install(previousDecoder_);
  }

  void Store(const std::string& key, const std::string& value) { device_->keyValueStore().SetString(key, value); }
  std::string Stored(const std::string& key) { return device_->keyValueStore().GetString(key); }

  void OpenHub() {
    Click("MainScreen", "LearnButton");
    Frames(10);
    ASSERT_EQ(CurrentName(), "TutorialMainPage");
  }
  void Open(const std::string& screen, const std::string& button) {
    Click(screen, button);
    Frames(10);
  }
  // Presses the button of whichever screen is on top, so each call goes back one level.
  void Back() {
    Click(CurrentName(), "Btn Back");
    Frames(10);
  }

  platform::GameObject* Object(const std::string& path) { return runtime_->Find("Canvas/" + path); }
  // Whether the button is pressable, and its lock hidden, as one answer; a mismatch is its own.
  std::string LockState(const std::string& path) {
    platform::GameObject* button = Object(path);
    if (button == nullptr) return "<missing " + path + ">";
    const bool pressable = button->GetComponent<platform::Button>()->interactable;
    platform::GameObject* lock = toolkit::ChildDict::FindChild(*button, "LevelLocked");
    const bool lockShown = lock != nullptr && lock->activeSelf();
    // Pressable with the lock shown and not pressable without it both contradict themselves, and
    // in both the two flags are equal.
    if (pressable == lockShown) return "mismatch";
    return pressable ? "open" : "locked";
  }
  // One state per lesson, in the order of the container's children. Since each state is looked up
  // by name again, the names within a menu must differ.
  std::vector<std::string> Lessons(const std::string& menu) {
    std::vector<std::string> states;
    platform::Transform& container = Object(menu + "/Container")->transform();
    for (std::size_t i = 0; i < container.childCount(); ++i) {
      states.push_back(LockState(menu + "/Container/" + container.GetChild(i).gameObject().name()));
    }
    return states;
  }
  platform::VideoPlayer* Screen() { return toolkit::VideoSystem::Instance()->GetPlayer(""); }
  bool PictureShown() { return Object("VideoTutorialPage/Video")->GetComponent<platform::VideoImage>()->enabled(); }

  std::vector<std::string> RewardRequests() {
    std::vector<std::string> ids;
    for (const SentRequest& sent : sent_) {
      if (auto exchange = std::dynamic_pointer_cast<model::RequestExchangeCurrency>(sent.request)) {
        // A request that carries a receipt gets a mark, so it cannot pass for the plain
        // "TUTORIAL_REWARD" a case expects.
        ids.push_back(exchange->requestExchangeID.value_or("") + (exchange->requestIAPReceipt ? " +receipt" : ""));
      }
    }
    return ids;
  }

  // Counts lines that contain the text, so a case can ask for exactly one message and notice a
  // repeated one.
  std::size_t LinesWith(const std::string& part) const {
    std::size_t count = 0;
    for (const std::string& line : log_.Texts()) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  std::shared_ptr<platform::VideoDecoder> previousDecoder_;
};

// With no flag stored, the hub offers the pieces menu only, and in each menu the first lesson is
// the one without a condition.
TEST_F(TutorialScreensTest, AFreshInstallOpensOnlyTheFirstLessonOfEachMenu) {
  OpenHub();
  EXPECT_EQ(LockState("TutorialMainPage/ChessPiecesTutorial"), "open");
  EXPECT_EQ(LockState("TutorialMainPage/ChessBasicsTutorial"), "locked");
  EXPECT_EQ(LockState("TutorialMainPage/Reward"), "locked");
  Open("TutorialMainPage", "ChessPiecesTutorial");
  EXPECT_EQ(CurrentName(), "ChessPiecesTutorialPage");
  EXPECT_THAT(Lessons("ChessPiecesTutorialPage"), ElementsAre("open", "locked", "locked", "locked", "locked", "locked"));
  // The basics menu, reached past its lock, is as fresh.
  toolkit::UIScreenManager::PushScreen("ChessBasicsTutorialPage");
  Frames(10);
  EXPECT_THAT(Lessons("ChessBasicsTutorialPage"), ElementsAre("open", "locked", "locked"));
}

// Opening a lesson is enough to count it; nothing has to be watched to the end. The pawn flag does
// two things: it opens the second piece lesson and the basics menu in the hub.
TEST_F(TutorialScreensTest, EachOpenedLessonOpensTheNextAndThePawnOpensTheBasics) {
  OpenHub();
  Open("TutorialMainPage", "ChessPiecesTutorial");
  Open("ChessPiecesTutorialPage", "Container/Pawn");
  EXPECT_EQ(Stored("Tutorial_PiecePawn"), "unlocked");
  EXPECT_THAT(StackNames(), ElementsAre("MainScreen", "TutorialMainPage", "ChessPiecesTutorialPage", "VideoTutorialPage"));
  Back();
  EXPECT_EQ(CurrentName(), "ChessPiecesTutorialPage");
  EXPECT_THAT(Lessons("ChessPiecesTutorialPage"), ElementsAre("open", "open", "locked", "locked", "locked", "locked"));
  Open("ChessPiecesTutorialPage", "Container/Knight");
  Back();
  EXPECT_THAT(Lessons("ChessPiecesTutorialPage"), ElementsAre("open", "open", "open", "locked", "locked", "locked"));
  Back();
  EXPECT_EQ(CurrentName(), "TutorialMainPage");
  EXPECT_EQ(LockState("TutorialMainPage/ChessBasicsTutorial"), "open");
  EXPECT_EQ(LockState("TutorialMainPage/Reward"), "locked");
  Open("TutorialMainPage", "ChessBasicsTutorial");
  // Nothing of the pieces menu reaches the basics menu.
  EXPECT_THAT(Lessons("ChessBasicsTutorialPage"), ElementsAre("open", "locked", "locked"));
  Open("ChessBasicsTutorialPage", "Container/Castling");
  Back();
  Open("ChessBasicsTutorialPage", "Container/EnPassant");
  Back();
  EXPECT_THAT(Lessons("ChessBasicsTutorialPage"), ElementsAre("open", "open", "open"));
  Back();
  // Two of the three basics lessons were opened and the reward is already open, so the last one is
  // not a condition for it.
  EXPECT_EQ(LockState("TutorialMainPage/Reward"), "open");
}

// Each lock looks only at the flag of the lesson before it. The rook flag opens the fifth lesson,
// while the rook's own, the fourth, stays locked because the third has no flag.
TEST_F(TutorialScreensTest, TheStoredFlagsAloneSetTheLocks) {
  Store("Tutorial_PiecePawn", "unlocked");
  Store("Tutorial_PieceRook", "unlocked");  // a later lesson opened, the ones between not
  OpenHub();
  EXPECT_EQ(LockState("TutorialMainPage/ChessBasicsTutorial"), "open");
  Open("TutorialMainPage", "ChessBasicsTutorial");
  EXPECT_EQ(CurrentName(), "ChessBasicsTutorialPage");
  Back();
  Open("TutorialMainPage", "ChessPiecesTutorial");
  EXPECT_THAT(Lessons("ChessPiecesTutorialPage"), ElementsAre("open", "open", "locked", "locked", "open", "locked"));
}

// A value other than the known one still opens what follows. The menu is entered twice because the
// message about it must not be repeated on the second reading.
TEST_F(TutorialScreensTest, AnUnknownFlagValueCountsAsOpenedAndIsSaidOnce) {
  Store("Tutorial_PiecePawn", "yes please");
  OpenHub();
  Open("TutorialMainPage", "ChessPiecesTutorial");
  Back();
  Open("TutorialMainPage", "ChessPiecesTutorial");
  EXPECT_THAT(Lessons("ChessPiecesTutorialPage"), ElementsAre("open", "open", "locked", "locked", "locked", "locked"));
  EXPECT_EQ(LinesWith("Tutorial_PiecePawn holds an unknown value"), 1u);
  EXPECT_EQ(CurrentName(), "ChessPiecesTutorialPage");
}

TEST_F(TutorialScreensTest, ALessonPlaysItsOwnVideoUntilTheBackButtonStopsIt) {
  OpenHub();
  Open("TutorialMainPage", "ChessPiecesTutorial");
  Open("ChessPiecesTutorialPage", "Container/Pawn");
  ASSERT_TRUE(Screen()->isPlaying());
  EXPECT_EQ(Screen()->clip->name(), "Pawn");
  EXPECT_TRUE(PictureShown());
  const auto version = Screen()->frameVersion();
  Frames(20);  // a second of a 15 fps clip
  // The margin is loose: about fifteen new pictures are due in that second, and more than five are
  // enough to show that the video moves.
  EXPECT_GT(Screen()->frameVersion(), version + 5);
  // Together with the 20 frames before, these make four seconds, one more than the clip lasts.
  Frames(60);  // past its three seconds: it loops
  EXPECT_TRUE(Screen()->isPlaying());
  Back();
  EXPECT_FALSE(Screen()->isPlaying());
  Open("ChessPiecesTutorialPage", "Container/Knight");
  EXPECT_EQ(Screen()->clip->name(), "Knight");
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0u) << ::testing::PrintToString(log_.Texts(platform::LogLevel::Error));
}

// Trouble with a video costs only the picture. The page still opens, the flag is still stored and
// the next lesson still unlocks.
TEST_F(TutorialScreensTest, ALessonWithoutItsVideoOrWithADamagedOneOpensAnEmptyPage) {
  OpenHub();
  Open("TutorialMainPage", "ChessPiecesTutorial");
  // The pawn is played first so that the shared player has a last picture, which the next page
  // could wrongly show.
  Open("ChessPiecesTutorialPage", "Container/Pawn");
  Back();
  auto& clips = toolkit::VideoSystem::Instance()->VideoClipList;
  clips.erase("Knight");
  Open("ChessPiecesTutorialPage", "Container/Knight");
  EXPECT_EQ(CurrentName(), "VideoTutorialPage");
  EXPECT_FALSE(PictureShown());  // not the pawn's last picture
  EXPECT_EQ(LinesWith("Cannot find VideoClip Knight"), 1u);
  EXPECT_EQ(Stored("Tutorial_PieceKnight"), "unlocked");
  Back();

  // The clip is in the list this time, so the lookup works and the failure comes from decoding its
  // bytes.
  clips["Bishop"].value = std::make_shared<platform::VideoClip>(
      "Bishop", std::make_shared<const std::string>("not a video at all, only bytes"));
  Open("ChessPiecesTutorialPage", "Container/Bishop");
  EXPECT_EQ(CurrentName(), "VideoTutorialPage");
  EXPECT_FALSE(PictureShown());
  EXPECT_EQ(LinesWith("VideoPlayer: "), 1u);
  Back();
  EXPECT_THAT(Lessons("ChessPiecesTutorialPage"), ElementsAre("open", "open", "open", "open", "locked", "locked"));
}

// The reward asks the server only while the player owns neither item; the page opens always.
TEST_F(TutorialScreensTest, TheRewardIsAskedForOnlyWhileNeitherItemIsOwned) {
  struct Case {
    std::vector<std::string> boards;
    std::vector<std::string> pieces;
    bool asks;
  };
  // Owning other items, such as Forest and Persian, does not matter. Either Crimson or Siamese
  // alone stops the request, in any letter case.
  const std::vector<Case> cases = {
      {{}, {}, true},
      {{"Forest"}, {"Persian"}, true},
      {{"CRIMSON"}, {}, false},
      {{}, {"siamese"}, false},
      {{"crimson"}, {"Siamese"}, false},
  };
  // This flag alone opens the reward button, so no lesson has to be played first.
  Store("Tutorial_BasicEnPassant", "unlocked");
  OpenHub();
  for (const Case& c : cases) {
    // Each round counts only its own requests; one left from the round before would look like a
    // second request.
    sent_.clear();
    model::Ref<model::Player> player = GivePlayer("p-1", "Tabby");
    player->playerUnlockedBoardSkins = std::vector<model::Text>(c.boards.begin(), c.boards.end());
    player->playerUnlockedPieceSkins = std::vector<model::Text>(c.pieces.begin(), c.pieces.end());
    Open("TutorialMainPage", "Reward");
    EXPECT_EQ(CurrentName(), "TutorialRewardPage");
    if (c.asks) {
      EXPECT_THAT(RewardRequests(), ElementsAre("TUTORIAL_REWARD"));
    } else {
      EXPECT_THAT(RewardRequests(), ::testing::IsEmpty());
    }
    Back();
    EXPECT_EQ(CurrentName(), "TutorialMainPage");
  }
}

// No player is given here, so there is nothing to check for owned items. The page must open all
// the same, and the log says why no request went out.
TEST_F(TutorialScreensTest, WithoutAPlayerTheRewardPageOpensAndNothingIsAsked) {
  Store("Tutorial_BasicEnPassant", "unlocked");
  OpenHub();
  Open("TutorialMainPage", "Reward");
  EXPECT_EQ(CurrentName(), "TutorialRewardPage");
  EXPECT_THAT(RewardRequests(), ::testing::IsEmpty());
  EXPECT_TRUE(log_.ContainsSubstring("the lesson reward is not asked for"));
}

}  // namespace
}  // namespace lobby::testing
