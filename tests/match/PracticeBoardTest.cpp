// The practice board scene as it ships ("PracticeBoard"): its slides set up from their
// markers, moves onto the allowed squares played and followed by the next slide,
// others refused, the hints, the arrow keys, and the slides past either end.
#include <gmock/gmock.h>

#include <string>

#include "GameContent.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/MoveCalculator.h"
#include "match/MoveInterface.h"
#include "match/tutorial/TutorialBoard.h"
#include "match/tutorial/TutorialMoveIndicator.h"
#include "match/tutorial/TutorialPiece.h"
#include "match/tutorial/TutorialSequence.h"
#include "platform/core/Log.h"
#include "platform/input/Keyboard.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace match {
namespace {

using ::testing::UnorderedElementsAre;
using platform::testing::StepUntil;

constexpr float kFrame = 1.0f / 30.0f;

class PracticeBoardTest : public ::testing::Test {
 protected:
  PracticeBoardTest() {
    PrepareMatchScene(runtime_);
    EXPECT_TRUE(StepUntil(runtime_, [] { return toolkit::ModManager::DefaultSettled(); }));
    EXPECT_TRUE(runtime_.LoadScene("PracticeBoard").ok());
    EXPECT_TRUE(StepUntil(runtime_, [this] { return Lesson() != nullptr && Lesson()->CurrentSlideGO.get() != nullptr; }));
    Step(2);  // the slide's indicators start
  }

  TutorialSequence* Lesson() {
    TutorialBoard* board = TutorialBoard::Instance();
    return board != nullptr ? board->CurrentTutorial.get() : nullptr;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_.Step(kFrame);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  static Square At(const char* name) { return Square{name[0] - 'a', name[1] - '1'}; }
  void Tap(const char* square) {
    MoveInterface::Instance()->OnClicked(At(square));
    Step();
  }
  // The board as "Ke1"-style names (upper case white).
  std::vector<std::string> Pieces() {
    std::vector<std::string> out;
    for (const auto& ref : ChessMatch::Instance()->ChessPieceList) {
      const ChessPiece* p = ref.get();
      if (p == nullptr) continue;
      char letter = " PNBRQK"[static_cast<int>(p->Type)];
      if (!p->Side) letter = static_cast<char>(std::tolower(letter));
      out.push_back(std::string(1, letter) + static_cast<char>('a' + p->GridPosition.x) +
                    static_cast<char>('1' + p->GridPosition.y));
    }
    return out;
  }
  ChessPiece* PieceOn(const char* square) { return ChessMatch::Instance()->GetPieceByPosition(At(square)); }
  // The hints of the current slide that show, by their object names.
  std::vector<std::string> ShownHints() {
    std::vector<std::string> out;
    for (const auto& ref : Lesson()->AllowedMoves) {
      const TutorialMoveIndicator* hint = ref.get();
      if (hint != nullptr && hint->HandIndicator && hint->HandIndicator->activeSelf()) {
        EXPECT_TRUE(hint->FloorIndicator->activeSelf()) << hint->gameObject().name();
        out.push_back(hint->gameObject().name());
      }
    }
    return out;
  }
  void PlayAndWait(const char* from, const char* to) {
    Tap(from);
    Tap(to);
    StepSeconds(TutorialBoard::kNextSlideSeconds + 0.2f);
  }
  std::size_t Lines(const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : log_.Texts()) n += line == text ? 1 : 0;
    return n;
  }

  platform::LogCapture log_;
  platform::Runtime runtime_;
};

TEST_F(PracticeBoardTest, TheFirstSlideIsSetUpFromItsMarkersWithWhiteToMove) {
  EXPECT_EQ(Lesson()->CurrentSlide, 0);
  EXPECT_THAT(Pieces(), UnorderedElementsAre("Ke1", "Pe2", "ke8"));
  EXPECT_TRUE(ChessMatch::Instance()->CurrentTurnPlayer);
  EXPECT_TRUE(ChessMatch::Instance()->MyPlayerIdentity);
  for (TutorialPiece* marker : Lesson()->CurrentSlideGO->GetComponentsInChildren<TutorialPiece>(true)) {
    EXPECT_FALSE(marker->enabled());
  }
  // Nothing selected: the pick-hint shows; selected: the move-hints do.
  EXPECT_THAT(ShownHints(), UnorderedElementsAre("Pick e2"));
  Tap("e2");
  Step(2);
  EXPECT_THAT(ShownHints(), UnorderedElementsAre("Move e3", "Move e4"));
  EXPECT_FALSE(TutorialBoard::Instance()->MoveCompleted);
}

TEST_F(PracticeBoardTest, AMoveOffTheAllowedSquaresIsRefusedAndTheSelectionStays) {
  ChessPiece* king = PieceOn("e1");
  Tap("e1");
  Tap("d1");
  EXPECT_EQ(Lines("Disallowed move"), 1u);
  EXPECT_EQ(PieceOn("e1"), king);
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), king);
  StepSeconds(3.0f);
  EXPECT_EQ(Lesson()->CurrentSlide, 0);
}

TEST_F(PracticeBoardTest, AnAcceptedMoveLeadsToTheNextSlideWhichKeepsThePiecesThatStandRight) {
  Tap("e2");
  Tap("e4");
  EXPECT_TRUE(TutorialBoard::Instance()->MoveCompleted);
  Step(2);
  EXPECT_THAT(ShownHints(), ::testing::IsEmpty());
  StepSeconds(1.0f);
  ChessPiece* pawn = PieceOn("e4");
  ASSERT_NE(pawn, nullptr);
  // A second move within the wait is not played and skips nothing.
  Tap("e4");
  Tap("e5");
  EXPECT_EQ(PieceOn("e4"), pawn);
  StepSeconds(1.2f);
  EXPECT_EQ(Lesson()->CurrentSlide, 1);
  EXPECT_EQ(PieceOn("e4"), pawn);  // the same object: it stood where the slide wants it
  EXPECT_THAT(Pieces(), UnorderedElementsAre("Ke1", "Pe4", "ke8"));
  EXPECT_FALSE(TutorialBoard::Instance()->MoveCompleted);
}

TEST_F(PracticeBoardTest, ACaptureThenCastlingThenThePastTheLastSlide) {
  PlayAndWait("e2", "e3");  // the other allowed square: the next slide puts the pawn on e4 itself
  EXPECT_THAT(Pieces(), UnorderedElementsAre("Ke1", "Pe4", "ke8"));
  PlayAndWait("e4", "e5");
  ASSERT_EQ(Lesson()->CurrentSlide, 2);
  EXPECT_THAT(Pieces(), UnorderedElementsAre("Ke1", "Pe4", "pd5", "ke8"));
  PlayAndWait("e4", "d5");
  ASSERT_EQ(Lesson()->CurrentSlide, 3);
  EXPECT_THAT(Pieces(), UnorderedElementsAre("Ke1", "Rh1", "ke8"));  // the captured pawn is not back
  PlayAndWait("e1", "g1");
  EXPECT_THAT(Pieces(), UnorderedElementsAre("Kg1", "Rf1", "ke8"));
  EXPECT_EQ(Lines("INVALID TUTORIAL SLIDE"), 1u);
  EXPECT_EQ(Lesson()->CurrentSlide, 4);
  EXPECT_FALSE(Lesson()->CurrentSlideGO->activeSelf());
}

TEST_F(PracticeBoardTest, TheArrowKeysStepThroughTheSlidesAndPastTheFirst) {
  platform::Keyboard& keys = platform::Keyboard::Of(runtime_);
  keys.Press("Right");
  Step();
  keys.Release("Right");
  Step();
  EXPECT_EQ(Lesson()->CurrentSlide, 1);
  for (int i = 0; i < 2; ++i) {
    keys.Press("Left");
    Step();
    keys.Release("Left");
    Step();
  }
  EXPECT_EQ(Lesson()->CurrentSlide, -1);
  EXPECT_EQ(Lines("INVALID TUTORIAL SLIDE"), 1u);
  EXPECT_FALSE(Lesson()->GetSlide(0)->activeSelf());
  keys.Press("Right");
  Step();
  EXPECT_EQ(Lesson()->CurrentSlide, 0);
  EXPECT_TRUE(Lesson()->GetSlide(0)->activeSelf());
}

// Only the started, active indicators of the slide allow a square: not one that was
// switched off, and not a1 for one that never started.
TEST_F(PracticeBoardTest, OnlyStartedActiveIndicatorsAllowTheirSquares) {
  Lesson()->ShowSlide(3);
  Step(2);
  runtime_.Find("TutorialBoard/Lesson/Castling/Hints/Move g1")->SetActive(false);
  platform::GameObject& unstarted = runtime_.CreateGameObject("Never started");
  unstarted.SetActive(false);
  Lesson()->AllowedMoves.emplace_back(&unstarted.AddComponent<TutorialMoveIndicator>());
  ChessMatch::Instance()->CreateChessPiece(ChessPieceTypes::ROOK, true, At("a2"));
  MoveCalculator::StartTurn_CalculateAndCacheAllPossibleMoves();
  Step();
  Tap("a2");
  Tap("a1");
  Tap("e1");
  Tap("g1");
  EXPECT_EQ(Lines("Disallowed move"), 2u);
  EXPECT_THAT(Pieces(), UnorderedElementsAre("Ke1", "Rh1", "Ra2", "ke8"));
}

TEST_F(PracticeBoardTest, ASlideWithoutPiecesOrSquaresIsAnEmptyBoardAndOneLine) {
  runtime_.CreateGameObject("Empty", &Lesson()->transform());
  Lesson()->ShowSlide(4);
  Step(2);
  EXPECT_THAT(Pieces(), ::testing::IsEmpty());
  EXPECT_TRUE(Lesson()->AllowedMoves.empty());
  EXPECT_TRUE(log_.ContainsSubstring("slide Empty allows no move"));
  EXPECT_EQ(Lesson()->CurrentSlide, 4);
}

}  // namespace
}  // namespace match
